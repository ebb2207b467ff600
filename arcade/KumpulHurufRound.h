// Sets up one round of the collecting game before it starts: the word to collect, drawn from the
// scene's list without repeats until every word has come (ContentBag), with its picture, its voice
// and a slot per letter; or, in the numbers game, five numbers in a row from a drawn start
// (1-5, 3-7 or 6-10). The game itself (MiniGameKumpulHuruf, on the same object) then plays the
// round unchanged: it is given a one-word list, the slots and the voices, and for a later start
// its counters stand as if the numbers before the start had been collected.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace tunas {

class AudioClip;
class GameObject;
class MiniGameKumpulHuruf;
class Registry;
class VectorPicture;

class KumpulHurufRound : public Component {
 public:
  struct Word {
    std::string word;  // in capitals, two to five letters
    std::shared_ptr<VectorPicture> picture;
    std::shared_ptr<AudioClip> audioWord;
    int level = 1;     // the words of a level are drawn at that level (GameLevel)
  };
  static void Register(Registry& reg);

  std::vector<Word> words;                                // empty in the numbers game
  std::vector<std::shared_ptr<AudioClip>> letterVoices;   // A to Z
  std::vector<int> numberStarts;                          // the numbers game: where a row may start
  int numberCount = 5;
  std::vector<std::shared_ptr<AudioClip>> numberVoices;   // 1 to 10
  Ref<GameObject> slotTemplate;     // child 1 carries the text mesh that shows the letter faintly
  Ref<GameObject> slotParent;
  float slotSpacing = 1.4f;
  Ref<GameObject> picture;          // shows the word's picture, left of the slots
  float wordDelay = 2.2f;           // the word is said after the screen's greeting
  std::string bagName;

  // The word of this round (empty in the numbers game) and the first number.
  const std::string& word() const { return chosen_.word; }
  int firstNumber() const { return first_; }

  void Awake() override;
  void Start() override;
  void SayWord();

 private:
  void SetUpWord(MiniGameKumpulHuruf& game);
  void SetUpNumbers(MiniGameKumpulHuruf& game);
  // One slot per text, in a row centred on slotParent; the slots in order.
  std::vector<Ref<GameObject>> MakeSlots(const std::vector<std::string>& texts);
  Routine IESayWord();

  Word chosen_;
  int first_ = 1;
};

}  // namespace tunas
