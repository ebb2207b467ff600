// A one-line text entry. A tap gives it focus and asks the platform for text input (the
// on-screen keyboard on a phone); while focused, typed text is added (printable characters only,
// any script, up to characterLimit characters; 0 means no limit), Backspace removes the last
// character, and a caret blinks after the text. Return, or a press anywhere else, ends the edit.
// One field is focused at a time: focusing one ends the other's edit.
//
// textComponent shows the text; placeholder (optional) shows while the text is empty.
// onValueChanged runs after every change and onEndEdit when the edit ends; their code listeners
// receive the text.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/reflect/Event.h"
#include "platform/ui/Selectable.h"

namespace tunas {

class Image;
class Registry;
class Text;

class InputField : public Selectable {
 public:
  static void Register(Registry& reg);

  std::string text;
  std::int32_t characterLimit = 0;
  Ref<Text> textComponent;
  Ref<Text> placeholder;
  Color32 caretColor{60, 60, 60, 255};
  Event onValueChanged;
  Event onEndEdit;

  InputField() { pressedScale = 0.97f; }

  bool isFocused() const { return focused_; }
  void ActivateInputField();
  void DeactivateInputField();
  void SetText(std::string value);
  // Adds typed text as the keyboard would: filtered and cut at the limit.
  void Append(const std::string& typed);
  void Backspace();
  void AddValueListener(Component& owner, std::function<void(const std::string&)> l) {
    valueListeners_.Add(owner, std::move(l));
  }
  void AddEndEditListener(Component& owner, std::function<void(const std::string&)> l) {
    endListeners_.Add(owner, std::move(l));
  }

  // The printable part of UTF-8 text: control characters and broken sequences are dropped.
  static std::string Printable(const std::string& utf8);
  static int CharacterCount(const std::string& utf8);

  void OnPointerDown(PointerEventData& data) override;
  void OnPointerClick(PointerEventData& data) override;
  void Awake() override;
  void Update() override;
  void OnDisable() override;

 private:
  void Changed();
  void ShowText();
  void PlaceCaret();

  bool focused_ = false;
  std::int64_t downFrame_ = -1;
  float blink_ = 0;
  Ref<Image> caret_;
  Listeners<const std::string&> valueListeners_;
  Listeners<const std::string&> endListeners_;
};

}  // namespace tunas
