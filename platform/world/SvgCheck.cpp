/*
 * Walks through SVG text from front to back and returns the first problem it meets, or an empty
 * string. Check looks at what stands at i_ and leaves tags to StartTag and EndTag, which move i_
 * on and keep open_, the stack of elements not yet closed. The root counts as seen once that stack
 * is empty again. StartTag also counts shapes and sends geometric attribute values through
 * CheckNumbers.
 */
#include "platform/world/SvgCheck.h"

#include <fast_float/fast_float.h>

#include <cctype>
#include <cmath>
#include <set>
#include <system_error>
#include <vector>

namespace tunas {
namespace {

// Counts elements open at once: a 65th is refused, while one that closes itself with "/>" is not
// counted.
constexpr size_t kMaxDepth = 64;
constexpr double kLargestCoordinate = 1e6;

// The sets hold views, which is sound because they point at string literals; a view of a temporary
// string would dangle.
const std::set<std::string_view>& Drawn() {
  static const std::set<std::string_view> names = {
      "svg", "g", "path", "rect", "circle", "ellipse", "line", "polyline", "polygon", "defs",
      "linearGradient", "radialGradient", "stop", "title", "desc", "metadata"};
  return names;
}

// Attributes whose value is geometry: numbers (and path commands), nothing else.
const std::set<std::string_view>& Geometric() {
  static const std::set<std::string_view> names = {
      "x", "y", "width", "height", "cx", "cy", "r", "rx", "ry", "x1", "y1", "x2", "y2",
      "fx", "fy", "points", "d", "viewBox", "offset", "stroke-width", "opacity"};
  return names;
}

// Names are ASCII only. The colon lets attributes such as xmlns:xlink through, but a prefixed
// element like svg:rect is not in Drawn() and is refused.
bool NameStart(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == ':'; }
bool NameChar(char c) { return NameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.'; }
bool Blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Every number in a geometric value parses, is finite and not absurdly large; units may follow.
std::string CheckNumbers(std::string_view name, std::string_view value) {
  // Numbers need no separator: in "10-5" the first parse stops at the minus and the next one reads
  // -5. Characters that cannot start a number, such as path commands, commas and units, are
  // stepped over one by one.
  size_t i = 0;
  while (i < value.size()) {
    char c = value[i];
    if ((c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.') {
      double v = 0;
      // from_chars does not take a leading plus by default, so it is stepped over here.
      const char* start = value.data() + i + (c == '+' ? 1 : 0);
      // fast_float: libc++ has no floating-point from_chars before version 17.
      auto [end, ec] = fast_float::from_chars(start, value.data() + value.size(), v);
      // Nothing was parsed, as with a lone "-" or "."; going on would leave i where it is and loop
      // for ever.
      if (end == start) return "attribute " + std::string(name) + " has a stray '" + std::string(1, c) + "'";
      // The parser accepts "-inf" without an error, which is why finiteness is tested as well as
      // the error code.
      if (ec != std::errc() || !std::isfinite(v) || std::abs(v) > kLargestCoordinate)
        return "attribute " + std::string(name) + " holds a number out of range: " + std::string(start, end);
      i = static_cast<size_t>(end - value.data());
    } else {
      ++i;
    }
  }
  return "";
}

// One entity after '&': &amp; &lt; &gt; &quot; &apos; &#N; &#xH;.
bool Entity(std::string_view s, size_t& i) {
  // On entry i stands on the '&'. It moves past the ';' only on success, so after a failure the
  // caller still points at the entity. The limit of 10 leaves room for the longest valid character
  // in hex, &#x10FFFF;, where the distance is 9.
  size_t semi = s.find(';', i);
  if (semi == std::string_view::npos || semi - i > 10) return false;
  std::string_view e = s.substr(i + 1, semi - i - 1);
  bool ok = e == "amp" || e == "lt" || e == "gt" || e == "quot" || e == "apos";
  if (!ok && e.size() > 1 && e[0] == '#') {
    bool hex = e[1] == 'x';
    // At least one digit must follow the "#" or "#x", since the loop below would pass an empty
    // run.
    ok = e.size() > (hex ? 2u : 1u);
    for (char c : e.substr(hex ? 2 : 1)) ok = ok && (std::isdigit(static_cast<unsigned char>(c)) || (hex && std::isxdigit(static_cast<unsigned char>(c))));
  }
  if (ok) i = semi + 1;
  return ok;
}

// Holds a view of the text, which must outlive the reader. It serves for one Check, as i_ is not
// set back afterwards.
class Reader {
 public:
  explicit Reader(std::string_view s) : s_(s) {}

  std::string Check() {
    bool rootSeen = false;
    while (i_ < s_.size()) {
      if (s_[i_] != '<') {
        if (s_[i_] == '&') {
          if (!Entity(s_, i_)) return At("a broken '&' entity");
          continue;
        }
        if (open_.empty() && !Blank(s_[i_])) return At("text outside the picture");
        ++i_;
        continue;
      }
      // The longer openings are tried first, because StartTag takes any other '<' for an element
      // and would report a comment as a tag without a name.
      if (Starts("<!--")) {
        if (!Skip("-->")) return At("an unclosed comment");
      } else if (Starts("<![CDATA[")) {
        if (open_.empty()) return At("character data outside the picture");
        if (!Skip("]]>")) return At("unclosed character data");
      } else if (Starts("<?")) {
        if (!Skip("?>")) return At("an unclosed processing instruction");
      } else if (Starts("<!DOCTYPE")) {
        if (rootSeen) return At("a DOCTYPE inside the picture");
        if (!SkipDoctype()) return At("an unclosed DOCTYPE");
      } else if (Starts("</")) {
        if (std::string problem = EndTag(); !problem.empty()) return problem;
        if (open_.empty()) rootSeen = true;
      } else {
        if (open_.empty() && rootSeen) return At("a second root element");
        if (std::string problem = StartTag(); !problem.empty()) return problem;
        if (open_.empty()) rootSeen = true;  // a root that closed itself
      }
    }
    // An unclosed root has not set rootSeen, so this test comes first; otherwise such a file would
    // be said to have no <svg> element.
    if (!open_.empty()) return "it ends before <" + open_.back() + "> is closed";
    if (!rootSeen) return "it has no <svg> element";
    if (shapes_ == 0) return "it draws nothing";
    return "";
  }

 private:
  bool Starts(std::string_view p) const { return s_.substr(i_, p.size()) == p; }
  bool Skip(std::string_view end) {
    size_t at = s_.find(end, i_);
    if (at == std::string_view::npos) return false;
    i_ = at + end.size();
    return true;
  }
  // A '>' inside the square brackets belongs to a declaration, as in <!DOCTYPE svg [<!ENTITY a
  // "b">]>, so only one outside them ends the DOCTYPE.
  bool SkipDoctype() {
    int brackets = 0;
    for (; i_ < s_.size(); ++i_) {
      if (s_[i_] == '[') ++brackets;
      if (s_[i_] == ']') --brackets;
      if (s_[i_] == '>' && brackets <= 0) {
        ++i_;
        return true;
      }
    }
    return false;
  }
  // Counts lines from the start of the text each time, which is cheap enough as it is called only
  // to report a problem.
  std::string At(const std::string& what) const {
    size_t line = 1;
    for (size_t k = 0; k < i_ && k < s_.size(); ++k) line += s_[k] == '\n';
    return what + " at line " + std::to_string(line);
  }
  // Returns the problem, not the name; an empty return means that `out` holds at least one
  // character.
  std::string Name(std::string& out) {
    out.clear();
    if (i_ >= s_.size() || !NameStart(s_[i_])) return At("a tag without a name");
    while (i_ < s_.size() && NameChar(s_[i_])) out += s_[i_++];
    return "";
  }
  void Blanks() {
    while (i_ < s_.size() && Blank(s_[i_])) ++i_;
  }

  std::string StartTag() {
    ++i_;
    std::string name;
    if (std::string p = Name(name); !p.empty()) return p;
    if (open_.empty() && name != "svg") return "its root element is <" + name + ">, not <svg>";
    if (!Drawn().count(name)) return "it uses <" + name + ">, which is not drawn";
    // Drawn() has already refused unknown names, so whatever is not excluded here is a shape. An
    // element added to Drawn() that paints nothing must be added here too, or a picture holding
    // only that would pass as drawing something.
    if (name != "svg" && name != "g" && name != "defs" && name != "title" && name != "desc" && name != "metadata" &&
        name != "linearGradient" && name != "radialGradient" && name != "stop")
      ++shapes_;
    // XML allows an attribute only once in a tag.
    std::set<std::string> seen;
    for (;;) {
      Blanks();
      if (i_ >= s_.size()) return "it ends inside <" + name + ">";
      if (s_[i_] == '>') {
        ++i_;
        if (open_.size() >= kMaxDepth) return At("elements nested too deep");
        // Only a tag ending in '>' waits for an end tag; the "/>" branch below leaves the stack as
        // it was.
        open_.push_back(name);
        return "";
      }
      if (Starts("/>")) {
        i_ += 2;
        return "";
      }
      std::string attribute;
      if (std::string p = Name(attribute); !p.empty()) return p;
      if (!seen.insert(attribute).second) return At("attribute " + attribute + " given twice");
      Blanks();
      if (i_ >= s_.size()) return "it ends inside <" + name + ">";
      if (s_[i_] != '=') return At("attribute " + attribute + " without a value");
      ++i_;
      Blanks();
      if (i_ >= s_.size()) return "it ends inside <" + name + ">";
      if (s_[i_] != '"' && s_[i_] != '\'') return At("attribute " + attribute + " without quotes");
      char quote = s_[i_++];
      // Only the same kind of quote ends the value, so "it's" is read whole.
      size_t close = s_.find(quote, i_);
      if (close == std::string_view::npos) return "it ends inside attribute " + attribute;
      std::string_view value = s_.substr(i_, close - i_);
      if (value.find('<') != std::string_view::npos) return At("a '<' inside attribute " + attribute);
      for (size_t k = 0; k < value.size(); ++k)
        if (value[k] == '&') {
          // Entity works on a copy of the position, as i_ must stay at the value's start for the
          // steps below. A ';' found beyond the closing quote cannot complete an entity, because
          // the quote would be among the characters tested.
          size_t at = i_ + k;
          if (!Entity(s_, at)) return At("a broken '&' entity in attribute " + attribute);
        }
      if (Geometric().count(attribute))
        if (std::string p = CheckNumbers(attribute, value); !p.empty()) return At(p);
      i_ = close + 1;
    }
  }

  std::string EndTag() {
    i_ += 2;
    std::string name;
    if (std::string p = Name(name); !p.empty()) return p;
    Blanks();
    if (i_ >= s_.size() || s_[i_] != '>') return At("an unclosed end tag </" + name + ">");
    ++i_;
    // Only the innermost open element may be closed: <g><path></g> gives "</g> closes <path>".
    if (open_.empty() || open_.back() != name)
      return At("</" + name + "> closes " + (open_.empty() ? std::string("nothing") : "<" + open_.back() + ">"));
    open_.pop_back();
    return "";
  }

  std::string_view s_;
  size_t i_ = 0;
  std::vector<std::string> open_;
  int shapes_ = 0;
};

}  // namespace

std::string SvgCheck::Problem(std::string_view svg) {
  // The UTF-8 byte order mark is not a blank, so Check would report it as text outside the
  // picture.
  if (svg.starts_with("\xEF\xBB\xBF")) svg.remove_prefix(3);
  return Reader(svg).Check();
}

}  // namespace tunas
