// The grown-ups' progress page: a tile for every letter, number and colour coloured by how well the
// child knows it, with how often it was asked; the answers most often confused; and a chart of the
// answers of each of the last fourteen days. All of it is read from the answer log when the page
// opens. "Simpan laporan" keeps a picture of the page and a CSV file of the same report in the
// data folder, and says where; nothing leaves the device.
#pragma once
#include <string>
#include <vector>

#include "platform/core/Color32.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace tunas {

class ProgressReport;
class Registry;
class Text;

class KemajuanPage : public Component {
 public:
  static void Register(Registry& reg);
  static constexpr const char* kFolder = "laporan";  // inside the data folder

  // What each row of tiles shows, in order ("A" to "Z", "1" to "10", the colours).
  std::vector<std::string> letters;
  std::vector<std::string> numbers;
  std::vector<std::string> colours;
  Ref<GameObject> parentLetters;  // a grid each; the tiles are made under it
  Ref<GameObject> parentNumbers;
  Ref<GameObject> parentColours;
  // An inactive tile to copy: an Image tinted by the level, a child "Label" and a child "Count".
  Ref<GameObject> tile;
  Color32 colorNotSeen{217, 222, 229, 255};
  Color32 colorLearning{255, 200, 87, 255};
  Color32 colorKnown{92, 194, 122, 255};
  Ref<Text> textSummary;
  Ref<Text> textDate;  // when the report was made
  std::vector<Ref<Text>> textConfusions;  // one line each, most frequent first
  // The chart's area, and an inactive column to copy: children "Right" and "Wrong" (Images whose
  // heights show the counts, from the bottom) and "Day" (the day of the month).
  Ref<GameObject> chart;
  Ref<GameObject> column;
  Ref<Text> textSaved;
  // Hidden for the picture, so it shows the report and not the page's buttons.
  std::vector<Ref<GameObject>> hideWhenSaving;

  void Start() override;
  // Reads the answer log again and redraws.
  void Refresh();
  void SaveReport();

 private:
  ProgressReport Report() const;
  void Tiles(const ProgressReport& report, const std::string& topic, GameObject* parent);
  void Chart(const ProgressReport& report);
  static void ClearChildren(GameObject* parent);
};

}  // namespace tunas
