/*
 * Keeps the list of open pages, each with the layers over it, and calls the view hooks as entries
 * come and go. Push and Pop branch on the view's panelLevel: pages and layers change pageList,
 * while pops and toasts change just mCurrentPop. Pushing a page hides the entry below it, and
 * popping the top page shows that entry again. Hooks may re-enter the stack, so entries are copied
 * before they are walked and positions are looked up again afterwards. SaveStack writes the top
 * entry as text, and ResumeStack reopens its views through their presenters.
 */
#include "game/ui/view_stack.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene_singleton.h"
#include "engine/input/input.h"
#include "engine/platform/text_files.h"
#include "game/ui/page_file.h"
#include "game/ui/presenter_base.h"
#include "game/ui/presenter_registry.h"
#include "game/ui/tutorial_gate.h"

namespace kr {
namespace {

// The function-local static is built on first use, so registration does not depend on the order in
// which source files initialise their globals.
SceneSingleton<ViewStack>& Cached() {
    static SceneSingleton<ViewStack> cached;
    return cached;
}

}  // namespace

KR_REGISTER_COMPONENT(ViewStack);

ViewStack::~ViewStack() = default;

ViewStack* ViewStack::Instance() { return Cached().get(); }

void ViewStack::VisitFields(FieldVisitor& f) {
    f.Field("page", page);
    f.Field("layer", layer);
    f.Field("pop", pop);
    f.Field("toast", toast);
}

void ViewStack::Awake() {
    Cached().Register(this);
    pageList.clear();
    // _MAX is the "no pop" value that HasPop compares against.
    mCurrentPop = ToIndex(UIViewComponent::_MAX);
}

void ViewStack::OnDestroy() {
    pageList.clear();
    pageList.shrink_to_fit();
    Cached().Forget(this);
}

// A destroyed view matches no identity.
int ViewStack::IdentityOf(const Handle<AbstractViewUGUI>& v) {
    AbstractViewUGUI* view = v.get();
    return view ? view->UGUIIndex : -1;
}

ViewStack::PageEntry* ViewStack::TopEntry() { return pageList.empty() ? nullptr : &pageList.back(); }

const ViewStack::PageEntry* ViewStack::TopPageList() const { return pageList.empty() ? nullptr : &pageList.back(); }

// Null when the stack is empty, but also when the page view was destroyed while its entry is still
// listed.
AbstractViewUGUI* ViewStack::TopPage() const {
    const PageEntry* top = TopPageList();
    return top && !top->empty() ? (*top)[0].get() : nullptr;
}

int ViewStack::ContainsPage(const AbstractViewUGUI* view) const { return view ? ContainsPage(view->UGUIIndex) : -1; }

// Returns a position in pageList, not an identity. Just element 0 is compared, so the identity of
// a layer is never found here.
int ViewStack::ContainsPage(int index) const {
    for (size_t i = 0; i < pageList.size(); ++i)
        if (!pageList[i].empty() && IdentityOf(pageList[i][0]) == index) return static_cast<int>(i);
    return -1;
}

int ViewStack::ContainsLayer(const AbstractViewUGUI* view) const {
    const PageEntry* top = TopPageList();
    if (!top || !view) return -1;
    // Starts at 1 because element 0 is the page. The result indexes the whole entry, which lets
    // Pop pass it straight to erase.
    for (size_t i = 1; i < top->size(); ++i)
        if (IdentityOf((*top)[i]) == view->UGUIIndex) return static_cast<int>(i);
    return -1;
}

// The pointer leads into pageList, so it is valid only until an entry is added or removed; use it
// before calling any hook.
const ViewStack::PageEntry* ViewStack::EntryOfPage(int pageIndex) const {
    int a = ContainsPage(pageIndex);
    return a < 0 ? nullptr : &pageList[a];
}

bool ViewStack::HasLayer(int pageIndex) const {
    const PageEntry* e = EntryOfPage(pageIndex);
    return e && e->size() > 1;
}

AbstractViewUGUI* ViewStack::TopLayer(int pageIndex) const {
    return HasLayer(pageIndex) ? EntryOfPage(pageIndex)->back().get() : nullptr;
}

bool ViewStack::IsTopLayer(int layerIndex) const {
    const PageEntry* top = TopPageList();
    return top && top->size() > 1 && IdentityOf(top->back()) == layerIndex;
}

// Gives the identity of the view directly beneath. For a top entry with identities 3, 12, 20,
// LayerFrom(20) is 12 and LayerFrom(12) is 3; the page itself, 3, gives -1, the same as an
// identity that is not there.
int ViewStack::LayerFrom(int layerIndex) const {
    const PageEntry* top = TopPageList();
    if (!top) return -1;
    for (size_t i = 0; i < top->size(); ++i)
        if (IdentityOf((*top)[i]) == layerIndex) return i == 0 ? -1 : IdentityOf((*top)[i - 1]);
    return -1;
}

int ViewStack::LayerFrom() const {
    const PageEntry* top = TopPageList();
    if (!top || top->empty()) return -1;
    return LayerFrom(IdentityOf(top->back()));
}

// Asks the pop container for a child of that name; mCurrentPop is not consulted.
GameObject* ViewStack::HasPoped(const std::string& name) const {
    Transform* parent = pop.get();
    if (!parent) return nullptr;
    Transform* child = parent->Find(name);
    return child ? child->gameObject() : nullptr;
}

Transform* ViewStack::PanelParent(PanelLevel level) const {
    switch (level) {
        case PanelLevel::PAGE: return page.get();
        case PanelLevel::LAYER: return layer.get();
        case PanelLevel::POP: return pop.get();
        case PanelLevel::TOAST: return toast.get();
    }
    return nullptr;
}

// A destroyed view is listed as -1, so positions here match positions in the entry.
std::vector<int> ViewStack::TopIdentities() const {
    std::vector<int> ids;
    if (const PageEntry* top = TopPageList())
        for (const auto& v : *top) ids.push_back(IdentityOf(v));
    return ids;
}

void ViewStack::Push(AbstractViewUGUI* view) {
    if (!view) return;
    switch (view->panelLevel) {
        case PanelLevel::POP:
        // Pops and toasts share this one slot: a later one replaces the earlier, and nothing is
        // stacked.
        case PanelLevel::TOAST: mCurrentPop = view->UGUIIndex; return;
        case PanelLevel::LAYER: {
            if (ContainsLayer(view) != -1) {
                Log::Error("StackView Layer========== item already in");
                return;
            }
            PageEntry* top = TopEntry();
            if (!top) return;  // no page: the layer is not recorded
            // The view beneath, a layer or the page itself, is told before the new layer is
            // recorded, so its hook still sees the old top.
            if (AbstractViewUGUI* last = top->back().get()) last->Covered();
            top = TopEntry();  // a hook may have changed the stack
            if (!top) return;
            top->push_back(view);
            // Logs without refusing, since the layer is already recorded. The size includes the
            // page, so 5 means four layers.
            if (top->size() >= 5) Log::Error("StackView Layer========== So many Layers");
            return;
        }
        case PanelLevel::PAGE: {
            if (ContainsPage(view->UGUIIndex) != -1) {
                Log::Error("StackView Page========== item already in");
                return;
            }
            // Walks a copy, because a hook that pushes or pops would move or erase the entry under
            // the loop. Hiding comes before the push, so the hooks still find the old page on top.
            if (const PageEntry* top = TopPageList()) HidePage(PageEntry(*top));
            pageList.push_back(PageEntry{view});
            return;
        }
    }
}

void ViewStack::Pop(AbstractViewUGUI* view) {
    if (!view) return;
    switch (view->panelLevel) {
        case PanelLevel::POP:
        case PanelLevel::TOAST: mCurrentPop = ToIndex(UIViewComponent::_MAX); return;
        case PanelLevel::LAYER: {
            Log::Info("TopPageList ===== ");
            PageEntry* top = TopEntry();
            if (!top) return;
            const int n = static_cast<int>(top->size());
            const int i = ContainsLayer(view);
            if (i == -1) return;
            top->erase(top->begin() + i);
            // n is the size before the erase, so this holds only when the last layer left. With a
            // page and two layers n is 3: removing index 2 unfolds index 1, while removing index 1
            // leaves the top layer undisturbed.
            if (i == n - 1 && !top->empty())
                if (AbstractViewUGUI* last = top->back().get()) last->Unfold();
            return;
        }
        case PanelLevel::PAGE: {
            const int n = static_cast<int>(pageList.size());
            const int i = ContainsPage(view->UGUIIndex);
            if (i == -1) return;
            pageList.erase(pageList.begin() + i);  // its layers are forgotten, not hidden
            // Removing a page from lower down shows nothing, as the top page has not changed. The
            // entry is copied for the same reason as in Push.
            if (i == n - 1 && !pageList.empty()) ShowPage(PageEntry(pageList.back()));
            return;
        }
    }
}

void ViewStack::HidePage(const PageEntry& views) {
    for (const auto& v : views)
        if (AbstractViewUGUI* view = v.get()) view->StackHidePanel(false);
}

void ViewStack::ShowPage(const PageEntry& views) {
    for (const auto& v : views)
        if (AbstractViewUGUI* view = v.get()) view->StackShowPanel(false);
}

void ViewStack::MoveToTop(int layerIndex, bool show) {
    if (IsTopLayer(layerIndex)) return;
    PageEntry* top = TopEntry();
    if (!top || top->size() <= 1) return;
    for (size_t i = 0; i < top->size(); ++i) {
        if (IdentityOf((*top)[i]) != layerIndex) continue;
        // Both handles are copied out before the erase shifts the elements. Moving A in page, A,
        // B, C gives page, B, C, A; with show set, C is covered and A unfolded.
        Handle<AbstractViewUGUI> wasLast = top->back();
        Handle<AbstractViewUGUI> moved = (*top)[i];
        top->erase(top->begin() + static_cast<long>(i));
        top->push_back(moved);
        if (show) {
            if (AbstractViewUGUI* v = wasLast.get()) v->Covered();
            if (AbstractViewUGUI* v = moved.get()) v->Unfold();
        }
        // Leaves at once: the hooks may have changed the stack, so top and i must not be used
        // again.
        return;
    }
}

void ViewStack::Home(int pageIndex) {
    if (ContainsPage(pageIndex) == -1) return;
    // Pop searches only the top entry, so a lower entry's layer that does not hide itself
    // would never leave; such a layer is dropped from the entry directly.
    while (true) {
        // Looked up anew in each round, because the hooks called below can remove this page or
        // shift its position.
        int a = ContainsPage(pageIndex);
        if (a == -1) return;
        if (pageList[a].size() <= 1) break;
        Handle<AbstractViewUGUI> v = pageList[a].back();
        const size_t before = pageList[a].size();
        if (AbstractViewUGUI* view = v.get()) view->Home();
        a = ContainsPage(pageIndex);
        if (a == -1) return;
        // A different size means the view's own Home already changed the entry, so the next round
        // starts from the new last layer.
        if (pageList[a].size() != before) continue;
        const bool isTop = a == static_cast<int>(pageList.size()) - 1;
        if (AbstractViewUGUI* view = v.get(); view && isTop) Pop(view);
        a = ContainsPage(pageIndex);
        if (a == -1) return;
        // Reached with the size unchanged when the view was destroyed or its entry is not on top.
        // Without this removal the loop would meet the same layer forever.
        if (pageList[a].size() == before) pageList[a].pop_back();
    }
    int a = ContainsPage(pageIndex);
    if (a == -1) return;
    if (AbstractViewUGUI* p = pageList[a][0].get()) p->Home();
}

void ViewStack::OnBack(int pageIndex) {
    if (HasLayer(pageIndex)) {
        if (AbstractViewUGUI* l = TopLayer(pageIndex)) l->OnBack();
        // While layers are open the page is not asked, so one back press reaches at most one view.
        return;
    }
    if (const PageEntry* e = EntryOfPage(pageIndex))
        if (AbstractViewUGUI* p = (*e)[0].get()) p->OnBack();
}

void ViewStack::LateUpdate() {
    // Acts on the release of the key, so holding it down does not send a back step every frame.
    if (!Input::GetKeyUp(KeyCode::Escape)) return;
    if (TutorialGate::HasTutorialForce() || TutorialGate::IsTeachNow()) return;
    if (AbstractViewUGUI* top = TopPage()) OnBack(top->UGUIIndex);
}

void ViewStack::SaveStack() {
    TextFiles::Delete(PAGE_FILE);
    // Each entry overwrites the file in turn, so only the top entry remains: write that one.
    const PageEntry* top = TopPageList();
    if (!top) return;
    std::string text;
    for (const auto& v : *top) {
        if (const AbstractViewUGUI* view = v.get()) text += FormatPageLine(*view);
        // Written for a destroyed view too, which leaves an empty line and keeps one line per
        // element.
        text += "\r\n";
    }
    if (!TextFiles::Write(PAGE_FILE, text)) Log::Error("ViewStack.SaveStack: {} could not be written", PAGE_FILE);
}

bool ViewStack::ResumeStack() {
    if (!TextFiles::Exists(PAGE_FILE)) return false;
    std::optional<std::string> text = TextFiles::Read(PAGE_FILE, kMaxPageFileBytes);
    if (!text) return false;
    // Cleared only after the read succeeded; the returns above leave the current stack as it was.
    pageList.clear();
    // The callback lets the parser reject a class name that has no registered presenter.
    const PageFileContent content =
        ParsePageFile(*text, [](const std::string& className) { return typen(className + "Presenter") != nullptr; });
    for (const std::string& error : content.errors) Log::Error("{} {}; line skipped", PAGE_FILE, error);
    // The error list can be shorter than the count of bad lines. With 30 bad lines and 10
    // messages, this reports 20 more.
    if (content.badLines > content.errors.size())
        Log::Error("{}: {} more bad lines skipped", PAGE_FILE, content.badLines - content.errors.size());
    // The file has the page first, then its layers. That order matters, because Push drops a layer
    // when no page is open.
    for (const PageLine& line : content.lines) ShowByPresenterName(line.className + "Presenter", line.userData);
    TextFiles::Delete(PAGE_FILE);
    return true;
}

PresenterBase* ViewStack::ShowByPresenterName(const std::string& presenterName, int param) {
    const PresenterClass* cls = typen(presenterName);
    if (!cls) return nullptr;
    PresenterBase* presenter = cls->instance ? cls->instance() : nullptr;
    if (!presenter) return nullptr;
    // The presenter is still returned, so a non-null result does not prove that the view was
    // shown.
    if (!cls->showPanel) {
        Log::Error("Cann't find ShowPanel");
        return presenter;
    }
    cls->showPanel(*presenter, param);
    return presenter;
}

// Takes the view's class name: "KVL7.PageHome" is looked up as "KVL7.PageHomePresenter".
PresenterBase* ViewStack::LoadPage(const std::string& pageName, int param) {
    return ShowByPresenterName(pageName + "Presenter", param);
}

const PresenterClass* ViewStack::typen(const std::string& typeName) { return PresenterRegistry::Find(typeName); }

}  // namespace kr
