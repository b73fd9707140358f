// The view stack's rules, driven with small views that only record the hooks they get.
#include "game/ui/view_stack.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/input/run_frame.h"
#include "engine/input/scripted_input.h"
#include "game/ui/tutorial_gate.h"

namespace kr {
namespace {

using Journal = std::vector<std::string>;

// A view that writes "<name>.<hook>" for every stack hook and, like the generic view,
// hides itself (pops) on Home when it is a layer.
class StubView final : public AbstractViewUGUI {
    KR_COMPONENT(StubView)
public:
    // Note does nothing while this is null, so a view needs Add to set it before its hooks leave a
    // trace.
    Journal* journal = nullptr;
    bool popOnHome = true;
    // Entries are appended in call order, so comparing whole journals checks both which hooks ran
    // and their sequence: Covered on view Pa writes "Pa.Covered".
    void Note(const char* hook) {
        if (journal) journal->push_back(gameObject()->name() + "." + hook);
    }
    void Covered() override { Note("Covered"); }
    void Unfold() override { Note("Unfold"); }
    void OnBack() override { Note("OnBack"); }
    // The note is written before the pop, so a layer's Home entry comes ahead of the Unfold its
    // own removal causes in the view below, as in "L22.Home", "L21.Unfold". A page only notes the
    // call and stays in the stack.
    void Home() override {
        Note("Home");
        if (popOnHome && panelLevel == PanelLevel::LAYER) ViewStack::Instance()->Pop(this);
    }
    // The two page hooks are journaled as HidePage and ShowPage. The flag is ignored and the
    // view's active state is left alone, so the tests see the stack's calls and nothing of their
    // visual effect.
    void StackHidePanel(bool) override { Note("HidePage"); }
    void StackShowPanel(bool) override { Note("ShowPage"); }
};

// Gives each test a fresh engine, a stack with four containers and a fixed set of views reached by
// name. A test pushes and pops through Run, then compares Names with the expected entries and the
// journal with the expected hooks.
class ViewStackTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Init({});
        Input::Reset();
        GameObject* g = GameObject::Create("ViewStack");
        stack = g->AddComponent<ViewStack>();
        // The map key is also the object's name, and the four transforms are assigned to the stack
        // by hand below, as no scene is loaded that would wire them.
        for (const char* name : {"page", "layer", "pop", "toast"}) containers[name] = GameObject::Create(name, g->transform());
        stack->page = containers["page"]->transform();
        stack->layer = containers["layer"]->transform();
        stack->pop = containers["pop"]->transform();
        stack->toast = containers["toast"]->transform();
        // Pages share identities as the game's do: a, b and c are all ROOT (0).
        Add("Pa", PanelLevel::PAGE, 0);
        Add("Pb", PanelLevel::PAGE, 0);
        Add("P5", PanelLevel::PAGE, 5);
        Add("P7", PanelLevel::PAGE, 7);
        // La and Lb share identity 20 so that the tests can show what a twin does; the other
        // layers have distinct ones, enough to go past the three-layer limit.
        Add("La", PanelLevel::LAYER, 20);
        Add("Lb", PanelLevel::LAYER, 20);
        Add("L21", PanelLevel::LAYER, 21);
        Add("L22", PanelLevel::LAYER, 22);
        Add("L23", PanelLevel::LAYER, 23);
        Add("L24", PanelLevel::LAYER, 24);
        Add("T30", PanelLevel::TOAST, 30);
        Add("O16", PanelLevel::POP, 16);
    }
    // Input is reached through static calls, and the back key test leaves its script set, so input
    // is reset here as well as in SetUp.
    void TearDown() override {
        Input::Reset();
        Engine::Shutdown();
    }
    // The object's name and the key in views are the same string, which is what lets the journal,
    // Names and Run refer to one view by one word. The view is created without a parent; none of
    // the containers is involved.
    void Add(const std::string& name, PanelLevel level, int id) {
        auto* v = GameObject::Create(name)->AddComponent<StubView>();
        v->panelLevel = level;
        v->UGUIIndex = id;
        v->journal = &journal;
        views[name] = v;
    }
    // "+Pa" pushes view Pa, "-La" pops La.
    void Run(const std::vector<std::string>& ops) {
        for (const std::string& op : ops) {
            // The first character is the operation and the rest the view name. An unknown name
            // makes at() throw, so a typo in a table ends the test instead of being skipped.
            StubView* v = views.at(op.substr(1));
            if (op[0] == '+')
                stack->Push(v);
            else
                stack->Pop(v);
        }
    }
    std::vector<std::vector<int>> Ids() const {
        std::vector<std::vector<int>> out;
        for (const auto& e : stack->entries()) {
            out.emplace_back();
            for (const auto& v : e) out.back().push_back(v.get() ? v->UGUIIndex : -1);
        }
        return out;
    }
    // Lists each entry from the bottom of the stack up, with the page first and its layers after
    // it. The views are dereferenced without a check, so it may be called only while the recorded
    // ones are alive.
    std::vector<std::vector<std::string>> Names() const {
        std::vector<std::vector<std::string>> out;
        for (const auto& e : stack->entries()) {
            out.emplace_back();
            for (const auto& v : e) out.back().push_back(v->gameObject()->name());
        }
        return out;
    }

    ViewStack* stack = nullptr;
    std::map<std::string, GameObject*> containers;
    std::map<std::string, StubView*> views;
    Journal journal;
};

// One row of the push and pop table. Entries, hooks and errors are each compared in full, so an
// extra hook or error line fails a row just as a missing one does.
struct PushPopCase {
    const char* name;
    std::vector<std::string> ops;
    std::vector<std::vector<std::string>> entries;  // view names, bottom entry first
    Journal hooks;
    std::vector<std::string> errors;  // error lines expected, in order
};

// For "popping the top page", P5 hides Pa, La joins the top entry and covers P5, and "-P5" then
// removes the entry {P5, La} whole. La gets no hook of its own, and Pa is shown again, which gives
// Pa.HidePage, P5.Covered, Pa.ShowPage.
TEST_F(ViewStackTest, PushAndPopFollowTheRules) {
    const PushPopCase cases[] = {
        {"a page opens an entry", {"+Pa"}, {{"Pa"}}, {}, {}},
        {"a second page hides the first and opens its own entry", {"+Pa", "+P5"}, {{"Pa"}, {"P5"}}, {"Pa.HidePage"}, {}},
        {"a layer without a page is not recorded", {"+La"}, {}, {}, {}},
        {"hiding that layer later changes nothing", {"+La", "-La", "+Pa"}, {{"Pa"}}, {}, {}},
        {"a layer covers the page and closing it unfolds the page",
         {"+Pa", "+La", "-La"}, {{"Pa"}}, {"Pa.Covered", "Pa.Unfold"}, {}},
        {"a layer over a layer covers the lower layer", {"+Pa", "+La", "+L21"}, {{"Pa", "La", "L21"}},
         {"Pa.Covered", "La.Covered"}, {}},
        {"closing a layer that is not the last calls nothing", {"+Pa", "+La", "+L21", "-La"}, {{"Pa", "L21"}},
         {"Pa.Covered", "La.Covered"}, {}},
        {"a second page with the same identity is refused", {"+Pa", "+Pb"}, {{"Pa"}}, {},
         {"StackView Page========== item already in"}},
        {"hiding the refused page removes the first one's entry", {"+P5", "+Pa", "+Pb", "-Pb"}, {{"P5"}},
         {"P5.HidePage", "P5.ShowPage"}, {"StackView Page========== item already in"}},
        {"a second layer with the same identity is refused", {"+Pa", "+La", "+Lb"}, {{"Pa", "La"}}, {"Pa.Covered"},
         {"StackView Layer========== item already in"}},
        {"hiding either twin layer removes the recorded one", {"+Pa", "+La", "+Lb", "-Lb"}, {{"Pa"}},
         {"Pa.Covered", "Pa.Unfold"}, {"StackView Layer========== item already in"}},
        {"three layers are fine", {"+Pa", "+La", "+L21", "+L22"}, {{"Pa", "La", "L21", "L22"}},
         {"Pa.Covered", "La.Covered", "L21.Covered"}, {}},
        {"a fourth layer stays but is too many", {"+Pa", "+La", "+L21", "+L22", "+L23"},
         {{"Pa", "La", "L21", "L22", "L23"}}, {"Pa.Covered", "La.Covered", "L21.Covered", "L22.Covered"},
         {"StackView Layer========== So many Layers"}},
        {"popping the top page drops its layers and shows the page below",
         {"+Pa", "+P5", "+La", "-P5"}, {{"Pa"}}, {"Pa.HidePage", "P5.Covered", "Pa.ShowPage"}, {}},
        {"popping a lower page shows nothing", {"+Pa", "+P5", "-Pa"}, {{"P5"}}, {"Pa.HidePage"}, {}},
        {"layers go only to the top entry", {"+Pa", "+P5", "+La"}, {{"Pa"}, {"P5", "La"}}, {"Pa.HidePage", "P5.Covered"}, {}},
        {"toasts and pops are never stacked", {"+Pa", "+T30", "+O16"}, {{"Pa"}}, {}, {}},
        {"popping a page that is not there does nothing", {"+Pa", "-P7"}, {{"Pa"}}, {}, {}},
    };
    for (const PushPopCase& c : cases) {
        SCOPED_TRACE(c.name);
        stack->Awake();  // empty again
        // The same views and journal serve all rows, so the journal is cleared after the stack's
        // reset and before the row's first operation.
        journal.clear();
        // Created inside the loop so that the lines it holds belong to the current row.
        LogCapture log;
        Run(c.ops);
        EXPECT_EQ(Names(), c.entries);
        EXPECT_EQ(journal, c.hooks);
        std::vector<std::string> errors;
        // Lines of other levels are left out, so they can change without breaking a row.
        for (const LogLine& l : log.lines())
            if (l.level == LogLevel::Error) errors.push_back(l.text);
        EXPECT_EQ(errors, c.errors);
    }
}

// The current pop is one remembered identity, not a list: pushing T30 replaces 16 with 30, and
// nothing brings 16 back afterwards.
TEST_F(ViewStackTest, PopAndToastSetAndClearTheCurrentPop) {
    EXPECT_FALSE(stack->HasPop());
    Run({"+O16"});
    EXPECT_TRUE(stack->HasPop());
    EXPECT_EQ(stack->currentPop(), 16);
    Run({"+T30"});
    EXPECT_EQ(stack->currentPop(), 30);
    Run({"-O16"});  // whichever is hidden, the current pop is cleared
    EXPECT_FALSE(stack->HasPop());
}

TEST_F(ViewStackTest, QueriesReadTheTopEntryByIdentity) {
    EXPECT_EQ(stack->TopPageList(), nullptr);
    EXPECT_FALSE(stack->HasPage());
    EXPECT_EQ(stack->ContainsLayer(views["La"]), -1);
    EXPECT_EQ(stack->LayerFrom(), -1);
    // The stack is now {P5}, {Pa, La, L21}: entry 0 belongs to identity 5 and entry 1, the top, to
    // identity 0. The expected indexes below all follow from this.
    Run({"+P5", "+Pa", "+La", "+L21"});
    EXPECT_TRUE(stack->HasPage());
    EXPECT_EQ(stack->TopPage(), views["Pa"]);
    // ContainsPage answers with the entry's index counted from the bottom, or -1.
    EXPECT_EQ(stack->ContainsPage(5), 0);
    EXPECT_EQ(stack->ContainsPage(0), 1);
    EXPECT_EQ(stack->ContainsPage(views["Pb"]), 1);  // same identity as Pa
    EXPECT_EQ(stack->ContainsPage(7), -1);
    EXPECT_EQ(stack->ContainsLayer(views["Lb"]), 1);  // Lb shares La's identity
    // ContainsLayer answers with the position inside the top entry. The page takes position 0, so
    // La is 1 and L21 is 2.
    EXPECT_EQ(stack->ContainsLayer(views["L21"]), 2);
    EXPECT_EQ(stack->ContainsLayer(views["Pa"]), -1);  // element 0 is not a layer
    EXPECT_TRUE(stack->HasLayer(0));
    // Both cases give false: page 5 has an entry without layers, while page 7 has no entry.
    EXPECT_FALSE(stack->HasLayer(5));
    EXPECT_FALSE(stack->HasLayer(7));
    EXPECT_EQ(stack->TopLayer(0), views["L21"]);
    EXPECT_EQ(stack->TopLayer(5), nullptr);
    EXPECT_TRUE(stack->IsTopLayer(21));
    EXPECT_FALSE(stack->IsTopLayer(20));
    // LayerFrom gives the identity just below the match, so 21 leads to 20 and 20 leads to the
    // page's 0. A result of 0 is therefore a real identity here, and -1 means none.
    EXPECT_EQ(stack->LayerFrom(21), 20);
    EXPECT_EQ(stack->LayerFrom(20), 0);
    EXPECT_EQ(stack->LayerFrom(0), -1);  // the match is element 0
    EXPECT_EQ(stack->LayerFrom(99), -1);
    EXPECT_EQ(stack->LayerFrom(), 20);
}

TEST_F(ViewStackTest, PanelParentAndHasPoped) {
    EXPECT_EQ(stack->PanelParent(PanelLevel::PAGE), containers["page"]->transform());
    EXPECT_EQ(stack->PanelParent(PanelLevel::LAYER), containers["layer"]->transform());
    EXPECT_EQ(stack->PanelParent(PanelLevel::POP), containers["pop"]->transform());
    EXPECT_EQ(stack->PanelParent(PanelLevel::TOAST), containers["toast"]->transform());
    // A level outside the enum yields null rather than falling back to one of the containers.
    EXPECT_EQ(stack->PanelParent(static_cast<PanelLevel>(9)), nullptr);
    // The object is only parented to the pop container and never pushed, so it is found by its
    // name without a stack record.
    GameObject* popped = GameObject::Create("LayerPop", containers["pop"]->transform());
    EXPECT_EQ(stack->HasPoped("LayerPop"), popped);
    EXPECT_EQ(stack->HasPoped("Other"), nullptr);
}

struct MoveCase {
    const char* name;
    int layer;
    bool show;
    std::vector<std::vector<std::string>> entries;
    Journal hooks;
};

// Each row starts from {Pa, La, L21, L22}. Moving 20 with show gives {Pa, L21, L22, La}: L22 was
// last and is covered, then La is unfolded. Without show the order changes but no hook runs.
TEST_F(ViewStackTest, MoveToTopReordersTheTopEntry) {
    const MoveCase cases[] = {
        {"a middle layer moves last and is unfolded", 20, true, {{"Pa", "L21", "L22", "La"}}, {"L22.Covered", "La.Unfold"}},
        {"without show nothing is told", 21, false, {{"Pa", "La", "L22", "L21"}}, {}},
        {"the top layer stays", 22, true, {{"Pa", "La", "L21", "L22"}}, {}},
        {"an identity that is not there changes nothing", 23, true, {{"Pa", "La", "L21", "L22"}}, {}},
        {"the scan includes the page itself", 0, false, {{"La", "L21", "L22", "Pa"}}, {}},
    };
    for (const MoveCase& c : cases) {
        SCOPED_TRACE(c.name);
        stack->Awake();
        Run({"+Pa", "+La", "+L21", "+L22"});
        // Cleared after the pushes, because building the entry already journals Covered calls.
        journal.clear();
        stack->MoveToTop(c.layer, c.show);
        EXPECT_EQ(Names(), c.entries);
        EXPECT_EQ(journal, c.hooks);
    }
    stack->Awake();
    Run({"+Pa"});
    journal.clear();
    stack->MoveToTop(0, true);  // a page without layers: nothing to move
    EXPECT_EQ(Names(), (std::vector<std::vector<std::string>>{{"Pa"}}));
    EXPECT_TRUE(journal.empty());
}

// The walk goes from the top down and ends with the page. As each layer pops itself in Home, the
// view below is unfolded before its own Home is called.
TEST_F(ViewStackTest, HomeClosesEveryLayerOfThePage) {
    Run({"+Pa", "+La", "+L21", "+L22"});
    journal.clear();
    stack->Home(0);
    EXPECT_EQ(Names(), (std::vector<std::vector<std::string>>{{"Pa"}}));
    EXPECT_EQ(journal, (Journal{"L22.Home", "L21.Unfold", "L21.Home", "La.Unfold", "La.Home", "Pa.Unfold", "Pa.Home"}));
}

TEST_F(ViewStackTest, HomeEndsEvenWhenLayersDoNotCloseThemselves) {
    // With this off, removing the layers is left entirely to the stack.
    for (auto& [name, v] : views) v->popOnHome = false;
    // A lower entry's layers: Pop only searches the top entry, so they are dropped directly.
    Run({"+Pa", "+La", "+L21", "+P5", "+L22"});
    journal.clear();
    // Page 0 is the lower entry here. Its layers go without an Unfold, and the top entry {P5, L22}
    // keeps its layer.
    stack->Home(0);
    EXPECT_EQ(Names(), (std::vector<std::vector<std::string>>{{"Pa"}, {"P5", "L22"}}));
    EXPECT_EQ(journal, (Journal{"L21.Home", "La.Home", "Pa.Home"}));
    // On the top entry, Pop does the work.
    journal.clear();
    stack->Home(5);
    EXPECT_EQ(Names(), (std::vector<std::vector<std::string>>{{"Pa"}, {"P5"}}));
    EXPECT_EQ(journal, (Journal{"L22.Home", "P5.Unfold", "P5.Home"}));
    stack->Home(7);  // no such page
    EXPECT_EQ(Names().size(), 2u);
}

TEST_F(ViewStackTest, OnBackGoesToTheTopLayerElseThePage) {
    stack->OnBack(0);  // empty stack
    EXPECT_TRUE(journal.empty());
    Run({"+Pa"});
    journal.clear();
    stack->OnBack(0);
    EXPECT_EQ(journal, (Journal{"Pa.OnBack"}));
    Run({"+La", "+L21"});
    journal.clear();
    stack->OnBack(0);
    EXPECT_EQ(journal, (Journal{"L21.OnBack"}));
}

// The first two flags are what the tutorial gate answers; the third leaves the stack without
// views.
struct BackKeyCase {
    const char* name;
    bool forced, teaching, emptyStack;
    Journal hooks;
};

TEST_F(ViewStackTest, BackKeyReachesTheTopViewUnlessATutorialHoldsIt) {
    const BackKeyCase cases[] = {
        {"back goes to the top layer", false, false, false, {"La.OnBack"}},
        {"a forced tutorial blocks it", true, false, false, {}},
        {"a tutorial counting down blocks it", false, true, false, {}},
        {"an empty stack ignores it", false, false, true, {}},
    };
    for (const BackKeyCase& c : cases) {
        SCOPED_TRACE(c.name);
        stack->Awake();
        if (!c.emptyStack) Run({"+Pa", "+La"});
        TutorialGate::Install({[&] { return c.forced; }, [&] { return c.teaching; }, {}});
        // Pushing La has just covered Pa, so the journal is cleared to leave what the key causes.
        journal.clear();
        auto script = std::make_shared<ScriptedInput>();
        script->KeyPress(KeyCode::Escape).Hold(1);
        Input::SetScript(script);
        // Three frames run, yet the first row expects one OnBack, so a single press must not be
        // delivered again on a later frame.
        for (int i = 0; i < 3; ++i) RunFrame(1.0f / 60.0f);
        EXPECT_EQ(journal, c.hooks);
    }
}

// The lookup must not keep a destroyed stack: it gives null right after the destruction, and then
// finds the stack created next. The fixture's own pointer must not be used past that point.
TEST_F(ViewStackTest, InstanceFindsTheSceneStackAndForgetsItWhenDestroyed) {
    EXPECT_EQ(ViewStack::Instance(), stack);
    Object::DestroyImmediate(stack->gameObject());
    EXPECT_EQ(ViewStack::Instance(), nullptr);
    ViewStack* next = GameObject::Create("Next")->AddComponent<ViewStack>();
    EXPECT_EQ(ViewStack::Instance(), next);
}

TEST_F(ViewStackTest, ADestroyedViewMatchesNothing) {
    Run({"+Pa", "+La"});
    Object::DestroyImmediate(views["La"]->gameObject());
    // Lb shares identity 20 with the destroyed La, and would have matched while La was alive.
    EXPECT_EQ(stack->ContainsLayer(views["Lb"]), -1);
    EXPECT_FALSE(stack->IsTopLayer(20));
    stack->OnBack(0);  // the dead layer is skipped, nothing crashes
}

}  // namespace
}  // namespace kr
