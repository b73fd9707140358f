#pragma once
// ViewStack: which pages are open and which layers are open over each page. Views push
// themselves when shown and pop when hidden; the stack only calls the view hooks. It routes
// the back key to the topmost view, hands out the container of each view level, saves the
// top entry to "page.bin" in the data directory and resumes it, and opens views by name.
//
// Views are matched by identity (UGUIIndex), never by object. Invariants: every entry holds
// a view; a page identity is element 0 of at most one entry; within the top entry a layer
// identity occurs once among elements 1 and up. Layers live only in the top entry.
//
// "page.bin": one line per view of the top entry, "P|L#UGUIIndex#KVL7.ClassName#userData"
// ended by "\r\n"; a view with StackEnabled false writes an empty line. Resume skips (and
// logs) lines it cannot use.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/transform.h"
#include "game/ui/abstract_view_ugui.h"

namespace kr {

class PresenterBase;
struct PresenterClass;

class ViewStack final : public Component {
    KR_COMPONENT(ViewStack)

public:
    static constexpr const char* PAGE_FILE = "page.bin";

    // An entry: element 0 is its page, the rest the layers opened over it, oldest first.
    using PageEntry = std::vector<Handle<AbstractViewUGUI>>;

    // Containers for views of each level, set in the scene.
    Handle<Transform> page, layer, pop, toast;

    ViewStack() = default;
    // A copy starts with an empty stack.
    ViewStack(const ViewStack& o) : Component(o), page(o.page), layer(o.layer), pop(o.pop), toast(o.toast) {}
    ~ViewStack() override;

    // The live stack (not one being destroyed): see SceneSingleton. Null when none.
    static ViewStack* Instance();

    // Queries (identities are UGUIIndex values).
    const PageEntry* TopPageList() const;
    AbstractViewUGUI* TopPage() const;
    bool HasPage() const { return !pageList.empty(); }
    int ContainsPage(const AbstractViewUGUI* view) const;
    int ContainsPage(int index) const;
    int ContainsLayer(const AbstractViewUGUI* view) const;
    bool HasLayer(int page) const;
    AbstractViewUGUI* TopLayer(int page) const;
    bool IsTopLayer(int layer) const;
    int LayerFrom(int layer) const;
    int LayerFrom() const;
    bool HasPop() const { return mCurrentPop != ToIndex(UIViewComponent::_MAX); }
    int currentPop() const { return mCurrentPop; }
    GameObject* HasPoped(const std::string& name) const;
    Transform* PanelParent(PanelLevel level) const;

    // Mutations.
    void Push(AbstractViewUGUI* view);
    void Pop(AbstractViewUGUI* view);
    void HidePage(const PageEntry& views);
    void ShowPage(const PageEntry& views);
    void MoveToTop(int layer, bool show);
    void Home(int page);
    void OnBack(int page);

    // Writes the top entry to "page.bin" (deletes the file when the stack is empty).
    void SaveStack();
    // Rebuilds the stack from "page.bin" and deletes it; false (stack untouched) when the
    // file does not exist.
    bool ResumeStack();
    // Shows the view whose class name is `page` with param; its presenter, or null.
    PresenterBase* LoadPage(const std::string& page, int param);
    // The presenter class registered under a qualified or bare name, or null.
    static const PresenterClass* typen(const std::string& typeName);

    // The whole stack, bottom first (for checks).
    const std::vector<PageEntry>& entries() const { return pageList; }
    // Identities of the top entry, in order (for checks and logs).
    std::vector<int> TopIdentities() const;

    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;
    void VisitFields(FieldVisitor& f) override;

private:
    static int IdentityOf(const Handle<AbstractViewUGUI>& v);
    PageEntry* TopEntry();
    const PageEntry* EntryOfPage(int page) const;
    PresenterBase* ShowByPresenterName(const std::string& presenterName, int param);

    std::vector<PageEntry> pageList;
    int32_t mCurrentPop = ToIndex(UIViewComponent::_MAX);
};

}  // namespace kr
