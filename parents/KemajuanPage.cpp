/*
 * Turns the answer log into a page of tiles, texts and bars, and writes the same figures to disk
 * on request. Each refresh builds one report from the whole log and hands it to the tile, chart
 * and text steps, so they agree with each other. Tiles and columns are copies of templates, thrown
 * away and made again each time. Saving writes the table first and then draws the page without its
 * buttons and reads the pixels back.
 */
#include "parents/KemajuanPage.h"

#include <algorithm>

#include "parents/ProgressReport.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Calendar.h"
#include "platform/core/WallClock.h"
#include "platform/prefs/AnswerLog.h"
#include "platform/prefs/DataFolder.h"
#include "platform/reflect/Registry.h"
#include "platform/services/Files.h"
#include "platform/world/PngCodec.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/world/Graphics.h"
#include "platform/world/Picture.h"
#include "platform/world/RenderPass.h"

namespace tunas {
namespace {

// A topic other than the three named here is shown as a word.
std::string TopicName(const std::string& topic) {
  if (topic == AnswerLog::kTopicLetter) return "Huruf";
  if (topic == AnswerLog::kTopicNumber) return "Nombor";
  if (topic == AnswerLog::kTopicColour) return "Warna";
  return "Perkataan";
}

// "kali" after a count, as a parent would say it.
std::string Times(int n) { return std::to_string(n) + " kali"; }

}  // namespace

void KemajuanPage::Start() { Refresh(); }

// The clock gives milliseconds while the report works in seconds, as the logged answer times do,
// hence the division.
ProgressReport KemajuanPage::Report() const {
  return ProgressReport::Make(AnswerLog::All(),
                              {{AnswerLog::kTopicLetter, letters},
                               {AnswerLog::kTopicNumber, numbers},
                               {AnswerLog::kTopicColour, colours}},
                              WallClock::NowMs() / 1000);
}

// May be called again at any time: old tiles and columns are removed first and the texts are
// overwritten. A reference left empty in the scene skips just its own part.
void KemajuanPage::Refresh() {
  ProgressReport report = Report();
  Tiles(report, AnswerLog::kTopicLetter, parentLetters.get());
  Tiles(report, AnswerLog::kTopicNumber, parentNumbers.get());
  Tiles(report, AnswerLog::kTopicColour, parentColours.get());
  Chart(report);
  if (textDate) textDate->text = "Laporan pada " + Calendar::FormatLocal(WallClock::NowMs() / 1000);
  if (textSummary) {
    // These count tiles, not answers, and a tile not yet seen adds to neither. The total below
    // covers the whole log, word questions included, though words have no tiles here.
    int known = 0, learning = 0;
    for (const auto& t : report.topics)
      for (const auto& tile : t.tiles) {
        if (tile.level == ProgressReport::Level::Known) ++known;
        if (tile.level == ProgressReport::Level::Learning) ++learning;
      }
    // Integer division drops the fraction: 2 right out of 3 shows 66%. An empty log takes the
    // first branch, and the max keeps the divisor above zero.
    textSummary->text =
        report.total == 0
            ? "Belum ada jawapan. Laporan ini terisi apabila anak bermain kuiz, padanan dan permainan kumpul."
            : std::to_string(report.total) + " jawapan, " +
                  std::to_string(report.totalRight * 100 / std::max(report.total, 1)) + "% betul. " +
                  std::to_string(known) + " sudah kenal, " + std::to_string(learning) + " sedang belajar.";
  }
  // The report already sorts its confusions by frequency, so the order is kept and only the word
  // topic is left out.
  std::vector<std::string> lines;
  for (const auto& c : report.confusions)
    if (c.topic != AnswerLog::kTopicWord)
      lines.push_back(TopicName(c.topic) + ": ditanya " + c.asked + ", dipilih " + c.chosen + " (" + Times(c.count) + ")");
  if (lines.empty()) lines.push_back("Belum ada yang tertukar.");
  // Lines beyond the available texts are dropped, and spare texts are blanked so that nothing from
  // an earlier refresh stays on screen.
  for (size_t i = 0; i < textConfusions.size(); ++i)
    if (textConfusions[i]) textConfusions[i]->text = i < lines.size() ? lines[i] : "";
}

void KemajuanPage::ClearChildren(GameObject* parent) {
  if (!parent) return;
  for (const auto& c : parent->children()) Destroy(c.get());
}

void KemajuanPage::Tiles(const ProgressReport& report, const std::string& topic, GameObject* parent) {
  const ProgressReport::Topic* t = report.Find(topic);
  if (!parent || !t) return;
  if (!tile) {
    Log::Error("KemajuanPage: no tile to copy");
    return;
  }
  // Cleared only after the checks above, so a missing template or topic leaves the existing tiles
  // in place.
  ClearChildren(parent);
  for (const auto& item : t->tiles) {
    GameObject* copy = Object::Instantiate(tile.get(), tile->transform().localPosition, tile->transform().localRotation,
                                           &parent->transform());
    copy->name = "Tile " + item.item;
    // The template is inactive and so is its copy, which must be switched on to show.
    copy->SetActive(true);
    if (auto* image = copy->GetComponent<Image>())
      image->color = item.level == ProgressReport::Level::Known      ? colorKnown
                     : item.level == ProgressReport::Level::Learning ? colorLearning
                                                                     : colorNotSeen;
    Text::SetTextOf(GameObject::ChildOf(copy, "Label"), item.item);
    Text::SetTextOf(GameObject::ChildOf(copy, "Count"), item.seen ? Times(item.seen) : "");
  }
}

void KemajuanPage::Chart(const ProgressReport& report) {
  GameObject* area = chart.get();
  if (!area || !column) return;
  ClearChildren(area);
  auto* rect = area->GetComponent<RectTransform>();
  if (!rect) return;
  Vector2 size = rect->size();
  // Starts at 1 so that fourteen days without answers do not make the scale below divide by zero.
  int most = 1;
  for (const auto& d : report.days) most = std::max(most, d.right + d.wrong);
  // Space kept free under the bars for the day and above them for the total, so the busiest day's
  // bar ends 24 below the top edge.
  const float labelHeight = 28, top = 24;
  const float width = size.x / static_cast<float>(report.days.size());
  const float scale = (size.y - labelHeight - top) / static_cast<float>(most);
  for (size_t i = 0; i < report.days.size(); ++i) {
    const auto& d = report.days[i];
    GameObject* copy = Object::Instantiate(column.get(), column->transform().localPosition,
                                           column->transform().localRotation, &area->transform());
    copy->name = "Day " + Calendar::FormatDay(d.day);
    copy->SetActive(true);
    if (auto* r = copy->GetComponent<RectTransform>()) {
      // Anchoring and pivoting on the bottom left corner makes the position count from the area's
      // left edge: in an area 700 wide, fourteen columns are 50 each and the one at index 3 starts
      // at 150.
      r->SetAnchors({0, 0}, {0, 0});
      r->SetPivot({0, 0});
      r->SetSizeDelta({width, size.y});
      r->SetAnchoredPosition({width * static_cast<float>(i), 0});
    }
    // Places one bar of this column, standing on its bottom edge and centred. In an area 200 high
    // whose busiest day has 10 answers, the scale is (200 - 28 - 24) / 10 = 14.8, so 3 right
    // answers give a bar 44.4 high starting at 28.
    auto bar = [&](const char* name, float from, int count) {
      auto* r = GameObject::ComponentOf<RectTransform>(GameObject::ChildOf(copy, name));
      if (!r) return;
      r->SetAnchors({0.5f, 0}, {0.5f, 0});
      r->SetPivot({0.5f, 0});
      r->SetSizeDelta({width * 0.7f, scale * static_cast<float>(count)});
      r->SetAnchoredPosition({0, labelHeight + from});
      r->gameObject()->SetActive(count > 0);
    };
    bar("Right", 0, d.right);
    // Stacked on the right answers: continuing the example, 2 wrong ones start at 28 + 44.4 = 72.4
    // and end at 102, where the total is placed.
    bar("Wrong", scale * static_cast<float>(d.right), d.wrong);
    // Skips the first eight characters, the year and month, to leave the day of the month.
    Text::SetTextOf(GameObject::ChildOf(copy, "Day"), Calendar::FormatDay(d.day).substr(8));
    Text::SetTextOf(GameObject::ChildOf(copy, "Total"), d.right + d.wrong ? std::to_string(d.right + d.wrong) : "");
    if (auto* total = GameObject::ComponentOf<RectTransform>(GameObject::ChildOf(copy, "Total")))
      total->SetAnchoredPosition({0, labelHeight + scale * static_cast<float>(d.right + d.wrong)});
  }
}

void KemajuanPage::SaveReport() {
  auto say = [this](const std::string& text) {
    if (textSaved) textSaved->text = text;
  };
  std::string stamp = Calendar::FormatLocal(WallClock::NowMs() / 1000);
  // Makes the time usable in a file name: spaces become hyphens and colons become h, so 09:30
  // turns into 09h30.
  for (char& c : stamp)
    if (c == ' ' || c == ':') c = c == ' ' ? '-' : 'h';
  const std::string base = std::string(kFolder) + "/kemajuan-" + stamp;
  const std::string csvFile = DataFolder::File(base + ".csv");
  const std::string pngFile = DataFolder::File(base + ".png");
  // An empty path means there is no data folder. Both files share the base name, so one test
  // serves for both.
  if (csvFile.empty()) {
    say("Laporan tidak dapat disimpan: permainan ini tiada folder data.");
    Log::Error("KemajuanPage: no data folder; the report is not saved");
    return;
  }
  ProgressReport report = Report();
  std::string error;
  // Written before the picture is tried, so a failed drawing still leaves the parent with the
  // table.
  if (!Files::WriteAtomic(csvFile, report.Csv(AnswerLog::All()), &error)) {
    say("Laporan tidak dapat disimpan (" + error + ").");
    Log::Error("KemajuanPage: cannot save " + csvFile + ": " + error);
    return;
  }
  // The picture is the page itself, drawn without its buttons.
  std::vector<GameObject*> hidden;
  // Only what is visible now is hidden and remembered; anything already inactive is not switched
  // on afterwards.
  for (auto& h : hideWhenSaving)
    if (h && h->activeSelf()) {
      h->SetActive(false);
      hidden.push_back(h.get());
    }
  // Emptied so that the note from an earlier save does not appear in the picture.
  if (textSaved) textSaved->text = "";
  if (textDate) textDate->text = "Laporan pada " + Calendar::FormatLocal(WallClock::NowMs() / 1000);
  // Draws at once, because the pixels read next must come from a frame without the hidden objects.
  RenderPass::Draw(Graphics::Get());
  std::shared_ptr<Picture> picture = Graphics::Get().ReadPixels();
  // Restored before the result is checked, so the failure path below also gives the buttons back.
  for (GameObject* h : hidden) h->SetActive(true);
  if (!picture || !PngCodec::Save(*picture, pngFile, &error)) {
    if (!picture) error = "nothing is drawn";
    say("Fail CSV disimpan di " + csvFile + ", tetapi gambar laporan tidak dapat dibuat.");
    Log::Error("KemajuanPage: cannot save " + pngFile + ": " + error);
    return;
  }
  // Shows the folder once and then the bare file name, cut after the slash in the base.
  say("Laporan disimpan dalam folder " + DataFolder::File(kFolder) + ":\n" + base.substr(base.find('/') + 1) +
      ".png (gambar) dan .csv (jadual)");
  Log::Info("KemajuanPage: report saved to " + pngFile + " and " + csvFile);
}

void KemajuanPage::Register(Registry& reg) {
  using K = KemajuanPage;
  reg.component<K>("KemajuanPage")
      .field<&K::letters>("letters")
      .field<&K::numbers>("numbers")
      .field<&K::colours>("colours")
      .field<&K::parentLetters>("parentLetters")
      .field<&K::parentNumbers>("parentNumbers")
      .field<&K::parentColours>("parentColours")
      .field<&K::tile>("tile")
      .field<&K::colorNotSeen>("colorNotSeen")
      .field<&K::colorLearning>("colorLearning")
      .field<&K::colorKnown>("colorKnown")
      .field<&K::textSummary>("textSummary")
      .field<&K::textDate>("textDate")
      .field<&K::textConfusions>("textConfusions")
      .field<&K::chart>("chart")
      .field<&K::column>("column")
      .field<&K::textSaved>("textSaved")
      .field<&K::hideWhenSaving>("hideWhenSaving")
      .op<&K::Refresh>("Refresh")
      .op<&K::SaveReport>("SaveReport");
}

}  // namespace tunas
