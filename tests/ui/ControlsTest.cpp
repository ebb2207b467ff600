// The interactive elements driven by the pointer and the keyboard: a toggle's switch, a slider's
// drag and a text field's typing, each with its scene bindings and code listeners.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/Graphic.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "tests/ui/UiTest.h"

namespace tunas::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Toggle at the top (y 60..160), its check mark inside; the slider across the middle (x 440..840,
// y 340..380) from 10 to 20; the field at the bottom (x 440..840, y 560..640) with its text and
// placeholder; Other, a second field, at the top-left; Elsewhere, a plain picture at the top-right.
constexpr const char* kScene = R"(
objects:
  - name: Canvas
    components: { Canvas: {}, CanvasScaler: {} }
    children:
      - name: Toggle
        rect: { sizeDelta: [100, 100], anchoredPosition: [0, 250] }
        components:
          Image: {}
          Toggle:
            isOn: false
            graphic: /Canvas/Toggle/Check
            onValueChanged: [ { target: /Log, call: Probe.Take, arg: toggled } ]
        children:
          - name: Check
            rect: { sizeDelta: [60, 60] }
            components: { Image: { color: "#43a547" } }
      - name: Slider
        rect: { sizeDelta: [400, 40] }
        components:
          Image: {}
          Slider:
            minValue: 10
            maxValue: 20
            value: 12
            fillRect: /Canvas/Slider/Fill
            handleRect: /Canvas/Slider/Handle
            onValueChanged: [ { target: /Log, call: Probe.Take, arg: slid } ]
        children:
          - name: Fill
            rect: { anchorMin: [0, 0], anchorMax: [0, 1], sizeDelta: [0, 0] }
            components: { Image: { raycastTarget: false } }
          - name: Handle
            rect: { sizeDelta: [40, 60] }
            components: { Image: {} }
      - name: Field
        rect: { sizeDelta: [400, 80], anchoredPosition: [0, -240] }
        components:
          Image: {}
          InputField:
            characterLimit: 6
            textComponent: /Canvas/Field/Text
            placeholder: /Canvas/Field/Hint
            onValueChanged: [ { target: /Log, call: Probe.Take, arg: edited } ]
            onEndEdit: [ { target: /Log, call: Probe.Take, arg: done } ]
        children:
          - name: Text
            rect: { anchorMin: [0, 0], anchorMax: [1, 1], sizeDelta: [-20, 0] }
            components: { Text: { alignment: MiddleLeft } }
          - name: Hint
            rect: { anchorMin: [0, 0], anchorMax: [1, 1], sizeDelta: [-20, 0] }
            components: { Text: { text: Nama, alignment: MiddleLeft } }
      - name: Other
        rect: { anchorMin: [0, 1], anchorMax: [0, 1], sizeDelta: [300, 80], anchoredPosition: [200, -100] }
        components:
          Image: {}
          InputField: { textComponent: /Canvas/Other/Text }
        children:
          - name: Text
            rect: { anchorMin: [0, 0], anchorMax: [1, 1], sizeDelta: [0, 0] }
            components: { Text: {} }
      - name: Elsewhere
        rect: { anchorMin: [1, 1], anchorMax: [1, 1], sizeDelta: [200, 200], anchoredPosition: [-100, -100] }
        components: { Image: {} }
  - name: Log
    components: { Probe: { label: log } }
)";

class ControlsTest : public UiTest {
 protected:
  ControlsTest() {
    Load(kScene);
    Step();
    Calls();
  }
  template <class T>
  T* Get(const std::string& path) {
    return Find(path)->GetComponent<T>();
  }
};

TEST_F(ControlsTest, AToggleFlipsOnEachClickShowsItsMarkAndReportsEveryChange) {
  auto* toggle = Get<Toggle>("/Canvas/Toggle");
  auto* check = Get<Graphic>("/Canvas/Toggle/Check");
  std::vector<bool> heard;
  toggle->AddValueListener(*toggle, [&](bool on) { heard.push_back(on); });
  EXPECT_FALSE(check->enabled()) << "off from the scene: no mark";

  Tap(Centre("/Canvas/Toggle"));
  EXPECT_TRUE(toggle->isOn);
  EXPECT_TRUE(check->enabled());
  Tap(Centre("/Canvas/Toggle/Check"));  // the mark is part of the toggle
  EXPECT_FALSE(toggle->isOn);
  EXPECT_FALSE(check->enabled());
  EXPECT_THAT(heard, ElementsAre(true, false));
  EXPECT_THAT(Calls(), ElementsAre("toggled", "toggled"));

  toggle->SetIsOn(false);  // no change, no report
  toggle->SetIsOnWithoutNotify(true);
  Step();
  EXPECT_TRUE(check->enabled());
  toggle->isOn = false;  // set as a field, shown by the next frame
  Step();
  EXPECT_FALSE(check->enabled());
  EXPECT_THAT(heard, ElementsAre(true, false));

  toggle->SetInteractable(false);
  Tap(Centre("/Canvas/Toggle"));
  EXPECT_FALSE(toggle->isOn);
  EXPECT_THAT(Calls(), IsEmpty());
}

TEST_F(ControlsTest, DraggingASliderSetsItsValueWithinItsRangeAndReportsEachChange) {
  auto* slider = Get<Slider>("/Canvas/Slider");
  std::vector<float> heard;
  slider->AddValueListener(*slider, [&](float v) { heard.push_back(v); });
  EXPECT_FLOAT_EQ(slider->normalizedValue(), 0.2f);
  EXPECT_NEAR(Centre("/Canvas/Slider/Handle").x, 520, 0.5f) << "the handle shows the scene's value";

  Down({540, 360});  // a quarter of the way along
  EXPECT_FLOAT_EQ(slider->value, 12.5f);
  MoveTo({740, 300});  // drags follow the pointer's x even off the bar
  EXPECT_FLOAT_EQ(slider->value, 17.5f);
  MoveTo({1200, 360});
  EXPECT_FLOAT_EQ(slider->value, 20.0f) << "past the end";
  MoveTo({1250, 360});  // still past it: no change to report
  MoveTo({0, 360});
  EXPECT_FLOAT_EQ(slider->value, 10.0f) << "before the start";
  Up({0, 360});
  MoveTo({640, 360});  // released: moving no longer drags
  EXPECT_FLOAT_EQ(slider->value, 10.0f);
  EXPECT_THAT(heard, ElementsAre(12.5f, 17.5f, 20.0f, 10.0f));
  EXPECT_THAT(Calls(), ElementsAre("slid", "slid", "slid", "slid"));

  // The fill reaches the value and the handle sits on it.
  Down({740, 360});
  Up({740, 360});
  Rect fill = ScreenRect("/Canvas/Slider/Fill");
  EXPECT_NEAR(fill.x, 440, 0.5f);
  EXPECT_NEAR(fill.w, 300, 0.5f);
  EXPECT_NEAR(Centre("/Canvas/Slider/Handle").x, 740, 0.5f);

  // Whole numbers snap; a value set by code is kept in range.
  slider->wholeNumbers = true;
  Down({500, 360});
  Up({500, 360});
  EXPECT_FLOAT_EQ(slider->value, 12.0f);
  slider->SetValue(99);
  EXPECT_FLOAT_EQ(slider->value, 20.0f);
  slider->SetValue(-5);
  EXPECT_FLOAT_EQ(slider->value, 10.0f);
}

TEST_F(ControlsTest, ASliderRunsTheWayItsDirectionSays) {
  auto* slider = Get<Slider>("/Canvas/Slider");
  slider->direction = Slider::Direction::RightToLeft;
  Tap({540, 360});
  EXPECT_FLOAT_EQ(slider->value, 17.5f);
  Rect fill = ScreenRect("/Canvas/Slider/Fill");
  EXPECT_NEAR(fill.x, 540, 0.5f) << "the fill grows from the right end";
  EXPECT_NEAR(fill.x + fill.w, 840, 0.5f);

  // Vertical: the slider's own rectangle, 40 wide and 400 high, bottom to top.
  slider->direction = Slider::Direction::BottomToTop;
  Find("/Canvas/Slider")->GetComponent<RectTransform>()->SetSizeDelta({40, 400});
  Step();
  Tap({640, 460});  // a quarter of the way up from the bottom (y 560)
  EXPECT_FLOAT_EQ(slider->value, 12.5f);
}

TEST_F(ControlsTest, AFieldTakesPrintableTextUpToItsLimitOnlyWhileFocused) {
  auto* field = Get<InputField>("/Canvas/Field");
  auto* shown = Get<Text>("/Canvas/Field/Text");
  auto* hint = Get<Text>("/Canvas/Field/Hint");
  std::vector<std::string> ended;
  field->AddEndEditListener(*field, [&](const std::string& t) { ended.push_back(t); });
  EXPECT_TRUE(hint->enabled());

  Type("abc");
  EXPECT_EQ(field->text, "") << "typing before a tap goes nowhere";
  Tap(Centre("/Canvas/Field/Text"));  // its text covers it: the tap still focuses the field
  EXPECT_TRUE(field->isFocused());
  EXPECT_TRUE(Input::textInputActive()) << "asks for the keyboard";
  EXPECT_FALSE(hint->enabled());

  struct Case {
    const char* typed;
    const char* text;
  } cases[] = {
      {"a\tb\nc\x7f", "abc"},                                  // control characters dropped
      {"\xc3", "abc"},                                         // a broken sequence alone
      {"\xe2\x80\xa8", "abc"},                                 // a line separator
      {"d\xc3\xa9", "abcd\xc3\xa9"},                           // "dé": any script, é one character
      {"\xf0\x9f\x90\x9fxyz", "abcd\xc3\xa9\xf0\x9f\x90\x9f"},  // a fish fills the sixth place
      {"q", "abcd\xc3\xa9\xf0\x9f\x90\x9f"},                   // full
  };
  for (const Case& c : cases) {
    Type(c.typed);
    EXPECT_EQ(field->text, c.text) << c.typed;
  }
  EXPECT_EQ(shown->text, field->text);
  PressKey(Key::Backspace);
  PressKey(Key::Backspace);
  Step();
  EXPECT_EQ(field->text, "abcd") << "backspace takes whole characters";
  Type("\xf0\x9f\x90\x9fxyz");  // room for two
  EXPECT_EQ(field->text, "abcd\xf0\x9f\x90\x9fx");
  EXPECT_THAT(Calls(), ElementsAre("edited", "edited", "edited", "edited", "edited", "edited"));

  PressKey(Key::Return);
  Step();
  EXPECT_FALSE(field->isFocused());
  EXPECT_FALSE(Input::textInputActive());
  EXPECT_THAT(ended, ElementsAre("abcd\xf0\x9f\x90\x9fx"));
  EXPECT_THAT(Calls(), ElementsAre("done"));
  Type("q");
  EXPECT_EQ(field->text, "abcd\xf0\x9f\x90\x9fx");

  // A press elsewhere ends the edit too; code's text is held to the same rules.
  Tap(Centre("/Canvas/Field"));
  EXPECT_TRUE(field->isFocused());
  Tap(Centre("/Canvas/Elsewhere"));
  EXPECT_FALSE(field->isFocused());
  field->SetText("sangat\npanjang");
  EXPECT_EQ(field->text, "sangat");
  field->SetText("");
  Step();
  EXPECT_TRUE(hint->enabled()) << "empty and not focused: the placeholder shows";
}

TEST_F(ControlsTest, OneFieldAtATimeTakesTheTyping) {
  auto* field = Get<InputField>("/Canvas/Field");
  auto* other = Get<InputField>("/Canvas/Other");
  Tap(Centre("/Canvas/Field"));
  Input::FeedPointerDown(Centre("/Canvas/Other"));  // a quick tap: down and up in one frame
  Input::FeedPointerUp(Centre("/Canvas/Other"));
  Step();
  EXPECT_FALSE(field->isFocused());
  EXPECT_TRUE(other->isFocused());
  EXPECT_TRUE(Input::textInputActive()) << "the keyboard stays up for the field that took the focus";
  Type("ok");
  field->ActivateInputField();  // code moves the focus
  EXPECT_FALSE(other->isFocused());
  EXPECT_TRUE(Input::textInputActive());
  Type("ya");
  EXPECT_EQ(other->text, "ok");
  EXPECT_EQ(field->text, "ya");
}

}  // namespace
}  // namespace tunas::test
