/*
 * Keeps a line of text, its focus and its caret in step. Typing and SetText filter their input,
 * and edits end in Changed, which refreshes the shown text before it tells the listeners.
 * ActivateInputField and DeactivateInputField pair the start and stop of platform text input.
 * Update handles the keys while focused, then refreshes text and caret each frame, focused or not.
 * Awake has to run first for there to be a caret.
 */
#include "platform/ui/InputField.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Utf8.h"
#include "platform/input/Input.h"
#include "platform/reflect/Registry.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace tunas {
namespace {

constexpr float kBlinkPeriod = 1.06f;  // on for half, off for half
constexpr float kCaretWidth = 4.0f;    // reference pixels: easy to see

// Rejects both control ranges, delete, and the Unicode line and paragraph separators, so a pasted
// line break cannot split the single line.
bool IsPrintable(char32_t cp) {
  return cp >= 0x20 && cp != 0x7F && !(cp >= 0x80 && cp <= 0x9F) && cp != 0x2028 && cp != 0x2029;
}

}  // namespace

void InputField::Register(Registry& reg) {
  auto r = reg.component<InputField>("InputField");
  Selectable::AddFields(r);
  r.field<&InputField::text>("text")
      .field<&InputField::characterLimit>("characterLimit")
      .field<&InputField::textComponent>("textComponent")
      .field<&InputField::placeholder>("placeholder")
      .field<&InputField::caretColor>("caretColor")
      .field<&InputField::onValueChanged>("onValueChanged")
      .field<&InputField::onEndEdit>("onEndEdit")
      .op<&InputField::SetText>("SetText")
      .op<&InputField::ActivateInputField>("ActivateInputField")
      .op<&InputField::DeactivateInputField>("DeactivateInputField");
}

std::string InputField::Printable(const std::string& utf8) {
  std::string out;
  for (size_t i = 0; i < utf8.size();) {
    char32_t cp = 0;
    size_t n = Utf8::Decode(utf8, i, cp);
    if (n == 0) {
      ++i;  // a broken byte: skip it alone, keep what follows
      continue;
    }
    if (IsPrintable(cp)) out.append(utf8, i, n);
    i += n;
  }
  return out;
}

int InputField::CharacterCount(const std::string& utf8) {
  int count = 0;
  // UTF-8 continuation bytes have the form 10xxxxxx; counting the others counts code points. A
  // two-byte letter counts once, but a separate combining mark counts too.
  for (unsigned char c : utf8) count += (c & 0xC0) != 0x80;
  return count;
}

void InputField::Append(const std::string& typed) {
  std::string add = Printable(typed);
  if (characterLimit > 0) {
    int room = characterLimit - CharacterCount(text);
    size_t cut = 0;
    // Stops on the first byte of the character that would exceed the room, so the cut never splits
    // one: with room for 2, "abc" stops at cut = 2. If all of it fits, cut reaches the full size.
    for (int taken = 0; cut < add.size() && taken <= room; ++cut)
      if ((static_cast<unsigned char>(add[cut]) & 0xC0) != 0x80 && ++taken > room) break;
    add.resize(room > 0 ? cut : 0);
  }
  if (add.empty()) return;
  text += add;
  Changed();
}

void InputField::Backspace() {
  if (text.empty()) return;
  // Walks back over continuation bytes to the first byte of the last character, so a three-byte
  // character goes whole.
  size_t end = text.size() - 1;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  text.erase(end);
  Changed();
}

void InputField::SetText(std::string value) {
  value = Printable(value);
  if (characterLimit > 0 && CharacterCount(value) > characterLimit) {
    std::string cut;
    // Emptying text first gives Append the whole limit as room; otherwise the new value would be
    // added after the old.
    text.swap(cut);
    Append(value);  // cuts at the limit and reports the change
    return;
  }
  // Setting an equal value runs no events, so a listener that sets the same text back does not
  // loop.
  if (value == text) return;
  text = std::move(value);
  Changed();
}

void InputField::Changed() {
  ShowText();
  blink_ = 0;  // the caret shows at once after each change
  onValueChanged.Invoke();
  valueListeners_.Call(text);
}

void InputField::ActivateInputField() {
  if (focused_ || !interactable) return;
  // One field takes the typing; the one that had it ends its edit before the keyboard is asked
  // for again, so that its stop does not take the keyboard from this one.
  for (InputField* other : FindObjectsOfType<InputField>())
    if (other != this) other->DeactivateInputField();
  focused_ = true;
  blink_ = 0;
  Input::StartTextInput();
}

void InputField::DeactivateInputField() {
  if (!focused_) return;
  // Cleared before the events run, so a listener that deactivates the field again returns at the
  // guard and the edit ends once.
  focused_ = false;
  Input::StopTextInput();
  if (Image* c = caret_.get()) c->SetEnabled(false);
  onEndEdit.Invoke();
  endListeners_.Call(text);
}

void InputField::OnPointerDown(PointerEventData& data) {
  Selectable::OnPointerDown(data);
  // Lets Update tell a press on this field from one elsewhere in the same frame.
  downFrame_ = Time::frameCount();
}

void InputField::OnPointerClick(PointerEventData&) { ActivateInputField(); }

void InputField::Awake() {
  // A value already in the field has not been through SetText, so it is filtered here. The limit
  // is not applied and no event runs.
  text = Printable(text);
  Text* shown = textComponent.get();
  if (shown) {
    // An existing child named Caret is reused, so waking does not add a second one.
    Transform* existing = shown->transform().Find("Caret");
    GameObject* caret = existing ? existing->gameObject() : GameObject::Create("Caret", &shown->transform());
    auto* rt = caret->GetComponent<RectTransform>() ? caret->GetComponent<RectTransform>() : caret->AddComponent<RectTransform>();
    // Centre anchors match PlaceCaret, which measures x from the middle of the text's box.
    rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    Image* image = caret->GetComponent<Image>() ? caret->GetComponent<Image>() : caret->AddComponent<Image>();
    image->raycastTarget = false;
    image->SetEnabled(false);
    caret_ = image;
  }
  ShowText();
}

void InputField::OnDisable() {
  // Ends the edit with its events and releases text input, which a disabled field would otherwise
  // keep.
  DeactivateInputField();
  Selectable::OnDisable();
}

void InputField::Update() {
  Selectable::Update();
  if (focused_) {
    bool pressedElsewhere = Input::GetMouseButtonDown(0) && downFrame_ != Time::frameCount();
    if (pressedElsewhere || Input::GetKeyDown(Key::Return) || !interactable) {
      DeactivateInputField();
    } else {
      // Typed text goes in first, so a Backspace in the same frame removes the last character just
      // typed.
      if (!Input::inputString().empty()) Append(Input::inputString());
      if (Input::GetKeyDown(Key::Backspace)) Backspace();
      blink_ = std::fmod(blink_ + Time::deltaTime(), kBlinkPeriod);
    }
  }
  // Repeated each frame so that code writing text directly, without SetText, still shows.
  ShowText();
  PlaceCaret();
}

void InputField::ShowText() {
  if (Text* shown = textComponent.get()) shown->text = text;
  // The hint also hides on focus, before anything is typed.
  if (Text* hint = placeholder.get()) hint->SetEnabled(text.empty() && !focused_);
}

void InputField::PlaceCaret() {
  Image* caret = caret_.get();
  Text* shown = textComponent.get();
  if (!caret || !shown) return;
  // Visible for the first 0.53 of each 1.06 seconds.
  bool visible = focused_ && blink_ < kBlinkPeriod / 2;
  if (caret->enabled() != visible) caret->SetEnabled(visible);
  if (!visible) return;
  caret->color = caretColor;
  TextStyle style;
  style.font = shown->font.get();  // the caret follows the text in its own font
  style.pixelSize = shown->fontSize;  // measured in reference pixels
  float width = text.empty() ? 0 : Graphics::Get().MeasureText(text, style, 0).x;
  auto* box = shown->GetComponent<RectTransform>();
  auto* rt = caret->GetComponent<RectTransform>();
  if (!box || !rt) return;
  float boxW = box->rect().w;
  int column = static_cast<int>(shown->alignment) % 3;  // left, centre, right
  // In a box 400 wide with text 100 wide, x is -100 for left, 50 for centre and 200 for right,
  // where the text's end stays put as it grows.
  float x = column == 0 ? -boxW / 2 + width : column == 1 ? width / 2 : boxW / 2;
  if (column == 2) x = std::min(x, boxW / 2);
  rt->SetSizeDelta({kCaretWidth, shown->fontSize * 1.15f});
  rt->SetAnchoredPosition({x + kCaretWidth, 0});
}

}  // namespace tunas
