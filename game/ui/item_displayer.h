#pragma once
// ItemDisplayer: the counter a collecting effect flies coins or diamonds into. It starts at
// the current balance and, as each item arrives, moves up by an equal share of the amount
// added; the last item lands it exactly on balance + amount. Values up to 9,000,000 show in
// full with group separators ("1,234,567"); larger ones in units of ten thousand with a
// "W" ("1,234W").
#include <cstdint>
#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace kr::ui {
class Text;
class CollectItemsEffect;
}  // namespace kr::ui

namespace kr {

class ItemDisplayer final : public Component {
    KR_COMPONENT(ItemDisplayer)

public:
    Handle<ui::Text> _itemDisplay;
    // The collecting effect whose item count is the number of steps; when none is set,
    // the count given to SetItemTotal is used.
    Handle<ui::CollectItemsEffect> effect;
    int32_t _itemQuantity = 0;
    int32_t _itemQuantitySave = 0;
    int32_t _itemAdd = 0;
    int32_t _itemNum = 0;

    void SetItemQuantity(int current, int num);
    void AddItem(int quantity);
    void SetItemTotal(int total) { mTotal = total; }
    int itemTotal() const;

    // The counter's text for a value.
    static std::string FormatCount(int64_t value);

    void VisitFields(FieldVisitor& f) override;

private:
    void Display();
    int mTotal = 0;
};

}  // namespace kr
