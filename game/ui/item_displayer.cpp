/*
 * Drives the text of a counter that climbs from a starting balance by a given amount.
 * SetItemQuantity stores the start and the amount, AddItem moves the shown value as items arrive,
 * and both end in Display, which formats the value. The start is kept apart from the running value
 * so that the end can be computed without rounding drift.
 */
#include "game/ui/item_displayer.h"

#include "engine/core/game_object.h"
#include "engine/ui/collect_items_effect.h"
#include "engine/ui/text.h"

namespace kr {

KR_REGISTER_COMPONENT(ItemDisplayer);

void ItemDisplayer::VisitFields(FieldVisitor& f) {
    f.Field("_itemDisplay", _itemDisplay);
    f.Field("effect", effect);
}

std::string ItemDisplayer::FormatCount(int64_t value) {
    const bool large = value > 9000000;
    // Integer division cuts the rest off: 12,345,678 becomes 1234 and shows as "1,234W".
    if (large) value /= 10000;
    const bool negative = value < 0;
    std::string digits = std::to_string(negative ? -value : value);
    std::string out;
    for (size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in wherever a multiple of three digits remains. For "1234567" that is at i
        // = 1 (6 left) and i = 4 (3 left).
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    if (negative) out.insert(out.begin(), '-');
    return large ? out + "W" : out;
}

int ItemDisplayer::itemTotal() const {
    if (const ui::CollectItemsEffect* e = effect.get()) return e->itemCount();
    return mTotal;
}

void ItemDisplayer::SetItemQuantity(int current, int num) {
    _itemQuantity = current;
    _itemQuantitySave = current;
    _itemAdd = 0;
    _itemNum = num;
    Display();
}

void ItemDisplayer::AddItem(int quantity) {
    _itemAdd += quantity;
    const int total = itemTotal();
    // Steps of num / (total / quantity) each; with no steps to share (no items, or more
    // arriving at once than there are) the counter goes straight to the end.
    const int steps = (quantity > 0 && total > 0) ? total / quantity : 0;
    // With 10 items and an amount of 205, single arrivals add 205 / 10 = 20 each, so nine of them
    // reach +180. The tenth takes the other branch and lands on +205.
    if (_itemAdd < total && steps > 0)
        _itemQuantity += (_itemNum / steps) * quantity;
    else
        _itemQuantity = _itemQuantitySave + _itemNum;
    Display();
}

void ItemDisplayer::Display() {
    if (ui::Text* t = _itemDisplay.get()) t->text = FormatCount(_itemQuantity);
}

}  // namespace kr
