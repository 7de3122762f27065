// Layout files: widgets, rects, components and bindings as data; a bad
// layout is rejected with a message that names the file and the widget.

#include <gtest/gtest.h>

#include "engine/Layout.hpp"
#include "engine/ProbeBehaviours.hpp"
#include "engine/SceneManager.hpp"
#include "support/ParamName.hpp"
#include "support/SceneHarness.hpp"

namespace {

using testing_support::SceneHarness;
const std::string kLayouts = std::string(KIDWORDS_TEST_DATA_DIR) + "/layouts/engine";

// Compares in canvas space, where x and y are the rect's top-left corner and y grows downward. The
// four checks are EXPECT, so a wrong rect reports each side that is off, with the widget's name.
// The 0.01 allows for float rounding in the anchor and pivot arithmetic.
void ExpectRect(const engine::Widget& w, engine::Rect expected) {
  engine::Rect r = w.CanvasRect();
  EXPECT_NEAR(r.x, expected.x, 0.01) << w.Name();
  EXPECT_NEAR(r.y, expected.y, 0.01) << w.Name();
  EXPECT_NEAR(r.w, expected.w, 0.01) << w.Name();
  EXPECT_NEAR(r.h, expected.h, 0.01) << w.Name();
}

TEST(LayoutWidgetsTest, RectsFollowAnchorsPivotPositionAndSize) {
  SceneHarness h("widgets", kLayouts);
  // The three rects share one vertical centre line: 40 + 1000/2, 240 + 600/2 and 140 + 800/2 are
  // each 540. A change to the pivot or anchor arithmetic that shifts one of them sideways
  // therefore shows up here.
  ExpectRect(*h.Find("panelMain"), {40, 40, 1000, 1840});
  ExpectRect(*h.Find("btnGo"), {240, 1170, 600, 180});
  ExpectRect(*h.Find("txtTitle"), {140, 80, 800, 200});
}

TEST(LayoutWidgetsTest, AHiddenWidgetIsNotFoundByNameUntilShown) {
  SceneHarness h("widgets", kLayouts);
  EXPECT_EQ(h.Find("btnInside"), nullptr) << "its parent is hidden";
  // The scene's own lookup has to be used to reach the hidden panel, since the harness's Find
  // returns null for widgets that are not showing.
  engine::Widget* panel = engine::SceneManager::ActiveScene()->Root().FindChild("panelHidden");
  ASSERT_NE(panel, nullptr) << "FindChild finds hidden widgets";
  panel->Show();
  EXPECT_NE(h.Find("btnInside"), nullptr);
  // Hiding the panel again must take its child out of reach as well, so the lookup has to follow
  // the parent's current state and not what it was at load.
  panel->Hide();
  EXPECT_EQ(h.Find("btnInside"), nullptr);
}

TEST(LayoutWidgetsTest, ButtonsClickOnlyWhenActiveAndInteractable) {
  SceneHarness h("widgets", kLayouts);
  // The counter is shared state outside the scene, so it is set to zero before the clicks that the
  // final sum depends on.
  probe::Clicks() = 0;
  EXPECT_TRUE(h.TryClick("btnGo"));
  EXPECT_FALSE(h.TryClick("btnOff"));
  engine::Widget* go = h.Find("btnGo");
  EXPECT_EQ(go->button->handlerText, "Count");
  go->button->RemoveAllListeners();
  EXPECT_EQ(go->button->handlerText, "") << "bound in code now";
  go->button->AddListener([] { probe::Clicks() += 10; });
  EXPECT_TRUE(h.TryClick("btnGo"));
  // The layout's Count handler added 1 on the first click, the disabled button added nothing, and
  // the lambda added 10. A total of 12 would mean that the binding from the layout survived
  // RemoveAllListeners.
  EXPECT_EQ(probe::Clicks(), 11);
}

TEST(LayoutWidgetsTest, ACopyOfATemplateKeepsItsLayoutValuesUnderItsNewParent) {
  SceneHarness h("widgets", kLayouts);
  engine::Widget& root = engine::SceneManager::ActiveScene()->Root();
  engine::Widget* templ = root.FindChild("rowTemplate");
  engine::Widget* content = root.FindChild("panelWords");
  for (int i = 0; i < 3; ++i) {
    engine::Widget& row = engine::Widget::Instantiate(*templ, *content);
    row.Show();
    // Rows are placed 120 apart, at y = -170, -290 and -410 for i = 0, 1 and 2. Anchored positions
    // count upward, so moving down the list makes them more negative.
    row.rect.anchoredPosition = {225, -170.0f - 120.0f * static_cast<float>(i)};
    row.FindChild("col1")->text->text = "row " + std::to_string(i);
  }
  ASSERT_EQ(content->Children().size(), 3u);
  engine::Rect contentRect = content->CanvasRect();
  // Copies are expected in the order they were made, so index 2 is the row made with i = 2.
  engine::Rect third = content->Children()[2]->CanvasRect();
  // Anchored at the content's top-left, pivot in the middle: 225 to the right, 410 down.
  EXPECT_NEAR(third.x + third.w / 2 - contentRect.x, 225, 0.01);
  // The anchored y of -410 comes out as +410 here because canvas rects measure downward. Half the
  // height is added to get from the rect's top edge to the pivot in its middle.
  EXPECT_NEAR(third.y + third.h / 2 - contentRect.y, 410, 0.01);
  EXPECT_EQ(templ->FindChild("col1")->text->text, "") << "the template itself changed";
}

TEST(LayoutWidgetsTest, TheScrollBarValueOneShowsTheTop) {
  SceneHarness h("widgets", kLayouts);
  engine::Widget* bar = h.Find("scrollbar");
  engine::Widget* view = h.Find("scrollWords");
  engine::Widget* content = h.Find("panelWords");
  // The position before the bar is touched is the reference for both later checks, and it must
  // match the top of the view.
  float top = content->CanvasRect().y;
  EXPECT_NEAR(content->CanvasRect().y, view->CanvasRect().y, 0.01);
  bar->scrollbar->SetValue(0);
  // At value 0 the content's bottom meets the view's bottom, so its top has moved up by the part
  // that does not fit: 1200 - 600 = 600. Up means a smaller y, hence top minus the current y.
  EXPECT_NEAR(top - content->CanvasRect().y, 600, 0.01) << "1200 of content in a 600 view";
  bar->scrollbar->SetValue(1);
  EXPECT_NEAR(content->CanvasRect().y, top, 0.01);
}

TEST(LayoutWidgetsTest, WorldPositionAndRotationForDecorativeMotion) {
  SceneHarness h("widgets", kLayouts);
  engine::Widget* go = h.Find("btnGo");
  go->SetWorldPosition({0, 0, 0});
  EXPECT_NEAR(go->WorldPosition().x, 0, 1e-4);
  EXPECT_NEAR(go->CanvasRect().x + go->CanvasRect().w / 2, 540, 0.01) << "world origin is the canvas centre";
  // Ten relative moves of -0.1 must add up to -1.0. Reading the position back before each move
  // also checks that the getter and the setter agree, and the 1e-4 tolerance covers the
  // accumulated float error.
  for (int i = 0; i < 10; ++i) go->SetWorldPosition(go->WorldPosition() + engine::Vec3{-0.1f, 0, 0});
  EXPECT_NEAR(go->WorldPosition().x, -1.0, 1e-4);
  go->Rotate({90, 0, 0});
  // Angles are in degrees: a quarter turn about x carries the up vector (0, 1, 0) onto (0, 0, 1),
  // so z is close to 1.
  engine::Vec3 up = go->Rotation().Rotate({0, 1, 0});
  EXPECT_NEAR(up.z, 1, 1e-4);
}

// One layout that must be refused, with what its error has to say. The name also becomes the
// suffix of the test's name, so it must be unique and made of letters, digits or underscores.
struct BadLayout {
  const char* name;
  const char* text;
  const char* widget;  // the widget the message must name ("" for none)
  const char* says;    // a part of the message
};

class BadLayoutTest : public ::testing::TestWithParam<BadLayout> {};

TEST_P(BadLayoutTest, IsRejectedNamingFileAndWidget) {
  const BadLayout& c = GetParam();
  try {
    // The third argument is just the file name to quote in messages; the layout itself comes from
    // the text. An exception of another type is not caught below and fails the test too.
    engine::LoadLayoutText("bad", c.text, "layouts/bad.json");
    FAIL() << c.name << ": accepted";
  } catch (const engine::LayoutError& e) {
    std::string message = e.what();
    EXPECT_NE(message.find("layouts/bad.json"), std::string::npos) << message;
    EXPECT_EQ(e.WidgetName(), c.widget) << message;
    EXPECT_NE(message.find(c.says), std::string::npos) << message;
    EXPECT_EQ(message.find('\n'), std::string::npos) << "one line: " << message;
  }
}

// The raw strings need the j delimiter, because a handler such as "Count(2)" contains a closing
// parenthesis followed by a quote, which would end a plain raw string. Errors outside a particular
// widget expect an empty widget name, while a child without a name is reported by its parent's
// path, as "C/?".
INSTANTIATE_TEST_SUITE_P(
    Cases, BadLayoutTest,
    ::testing::Values(
        BadLayout{"notJson", "{\"root\": ", "", "not valid JSON"},
        BadLayout{"noRoot", "{}", "", "no \"root\""},
        BadLayout{"unknownTopField", R"j({"root":{"name":"C"},"colour":1})j", "", "unknown field \"colour\""},
        BadLayout{"unknownField", R"j({"root":{"name":"C","children":[{"name":"btnA","kind":"button","onclick":"X"}]}})j", "btnA", "unknown field \"onclick\""},
        BadLayout{"unknownKind", R"j({"root":{"name":"C","children":[{"name":"x","kind":"slider"}]}})j", "x", "unknown kind"},
        BadLayout{"unknownHandler", R"j({"root":{"name":"C","children":[{"name":"btnA","kind":"button","onClick":"ClickNothing"}]}})j", "btnA", "unknown handler \"ClickNothing\""},
        BadLayout{"argumentMismatch", R"j({"root":{"name":"C","children":[{"name":"o","behaviours":[{"type":"CounterBehaviour"}]},{"name":"btnA","kind":"button","onClick":"Count(2)"}]}})j", "btnA", "takes no argument"},
        BadLayout{"malformedHandler", R"j({"root":{"name":"C","children":[{"name":"btnA","kind":"button","onClick":"Count(2"}]}})j", "btnA", "malformed handler"},
        BadLayout{"unknownBehaviour", R"j({"root":{"name":"C","children":[{"name":"o","behaviours":[{"type":"Nope"}]}]}})j", "o", "unknown behaviour \"Nope\""},
        BadLayout{"behaviourField", R"j({"root":{"name":"C","children":[{"name":"o","behaviours":[{"type":"CounterBehaviour","speed":3}]}]}})j", "o", "unknown field \"speed\""},
        BadLayout{"badWidgetRef", R"j({"root":{"name":"C","children":[{"name":"o","behaviours":[{"type":"ProbeBehaviour","peer":"ghost"}]}]}})j", "o", "ghost"},
        BadLayout{"duplicateSiblings", R"j({"root":{"name":"C","children":[{"name":"a"},{"name":"a"}]}})j", "a", "share this name"},
        BadLayout{"noName", R"j({"root":{"name":"C","children":[{"kind":"text"}]}})j", "C/?", "without a \"name\""},
        BadLayout{"badColour", R"j({"root":{"name":"C","children":[{"name":"t","kind":"text","color":"green"}]}})j", "t", "colour"},
        BadLayout{"scrollWithoutContent", R"j({"root":{"name":"C","children":[{"name":"s","kind":"scroll","content":"missing"}]}})j", "s", "scroll content"},
        BadLayout{"textOnPanelOnly", R"j({"root":{"name":"C","children":[{"name":"p","fontSize":40}]}})j", "p", "needs a \"text\""}),
    [](const auto& info) { return std::string(info.param.name); });

// For a text that must be refused (ok is false) the last three fields are not compared.
struct BindingCase {
  const char* text;
  bool ok;
  engine::HandlerBinding::Arg arg;
  int intArg;
  const char* stringArg;
};

class HandlerBindingTest : public ::testing::TestWithParam<BindingCase> {};

TEST_P(HandlerBindingTest, Parses) {
  const auto& c = GetParam();
  auto b = engine::ParseHandlerBinding(c.text);
  // Stops here if acceptance differs from what is expected, so the fields below are read just when
  // a binding exists.
  ASSERT_EQ(b.has_value(), c.ok) << c.text;
  if (!b) return;
  EXPECT_EQ(b->arg, c.arg);
  EXPECT_EQ(b->intArg, c.intArg);
  EXPECT_EQ(b->stringArg, c.stringArg);
}

using A = engine::HandlerBinding::Arg;
// An argument is either a whole number or a quoted text, and the field for the other kind stays at
// 0 or empty. 99999999999 is beyond the largest 32-bit int, 2147483647, and must be refused, not
// cut down. The texts hold characters that test names may not contain, so the names go through
// ParamName.
INSTANTIATE_TEST_SUITE_P(Cases, HandlerBindingTest,
                         ::testing::Values(BindingCase{"ClickPlayButton", true, A::None, 0, ""},
                                           BindingCase{"ClickCategoryButton(2)", true, A::Int, 2, ""},
                                           BindingCase{"ClickCategoryButton(-3)", true, A::Int, -3, ""},
                                           BindingCase{"RateHandler(\"yes\")", true, A::String, 0, "yes"},
                                           BindingCase{"SoundManager.WordSoundOnOff", true, A::None, 0, ""},
                                           BindingCase{"X(99999999999)", false, A::None, 0, ""},
                                           BindingCase{"X()", false, A::None, 0, ""}, BindingCase{"X(2", false, A::None, 0, ""},
                                           BindingCase{"1X", false, A::None, 0, ""}, BindingCase{"", false, A::None, 0, ""},
                                           BindingCase{"X(\"a\"b\")", false, A::None, 0, ""}),
                         [](const auto& info) { return ParamName(info.param.text); });

}  // namespace
