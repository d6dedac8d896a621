/*
 * Adds a saved or opened path to the desktop's list of recently used files, an XML text, by
 * changing only the stretches that concern it. add() reads the text, has BookmarkReader check it
 * and record the offset at which each element lies, collects replacements as Edit values, and
 * hands the patched text on to be written. Since the offsets refer to the text as it was read, all
 * edits are gathered first and applied together. Whatever the reader does not understand makes
 * add() return false before anything is written. Entries are matched by decoded path, so fileUri()
 * and pathOfUri() must stay inverses for absolute paths.
 */
#include "document/DesktopRecentFiles.h"
#include "reading/UserFiles.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <vector>

namespace {

// Also the key by which refreshBookmark() finds this editor's line in an entry: under another
// name, existing lines are no longer matched and a second one is added beside them.
const char* const APPLICATION_NAME = "Scene Graph Editor";
// The desktop's own writer puts the command in single quotes; readers take
// them off.
const char* const APPLICATION_EXEC = "'scene-graph-editor %u'";
// Compared exactly with the decoded owner attribute in freedesktopMetadata(), and written
// unchanged into new entries, so the two sides have to share this one constant.
const char* const METADATA_OWNER = "http://freedesktop.org";
// Larger lists are no list a desktop wrote: they are left alone.
const std::string::size_type LARGEST_LIST = 64u << 20;

// Where an attribute's value lies in the text, quotes left out.
struct Attribute {
  // The offsets point into the raw text, entities still encoded. With b="12" starting at offset 3,
  // valueBegin is 6 and valueEnd is 8, the closing quote, so the length is their difference, 2.
  std::string name;
  std::string::size_type valueBegin;
  std::string::size_type valueEnd;
};

// Where an element lies in the text: its start tag up to the ">" or "/>"
// that closes it, its content, and the end of its end tag.
struct Element {
  // The name keeps its prefix as written, such as "bookmark:applications"; lookups compare this
  // whole string and do not resolve namespaces.
  std::string name;
  std::vector<Attribute> attributes;
  std::string::size_type begin;
  std::string::size_type startTagClose;   // at the "/>" or ">" of the start tag
  std::string::size_type contentEnd;      // at the "</" of the end tag; startTagClose when empty
  std::string::size_type end;             // after the element
  bool empty;                             // written as <name .../>
  std::vector<Element> children;
};

// The characters' entities as XML has them, and character references:
// false when the text holds an "&" that is neither.
bool decodeEntities(const std::string& text, std::string& decoded) {
  // Also called merely to check a text: BookmarkReader throws the result away and keeps only the
  // verdict. On false, decoded holds the part converted so far.
  decoded.clear();
  for (std::string::size_type i = 0; i < text.size(); ++i) {
    if (text[i] != '&') {
      decoded += text[i];
      continue;
    }
    const std::string::size_type semicolon = text.find(';', i);
    if (semicolon == std::string::npos) return false;
    const std::string entity = text.substr(i + 1, semicolon - i - 1);
    if (entity == "amp") decoded += '&';
    else if (entity == "lt") decoded += '<';
    else if (entity == "gt") decoded += '>';
    else if (entity == "quot") decoded += '"';
    else if (entity == "apos") decoded += '\'';
    else if (entity.size() > 1 && entity[0] == '#') {
      // Only a lower-case x marks a hexadecimal reference. For "#x41" the digits are "41", giving
      // code 65, an "A"; for "#65" they start one place earlier and give the same.
      const bool hex = entity[1] == 'x';
      const std::string digits = entity.substr(hex ? 2 : 1);
      // Checked before strtoul, which would itself accept leading blanks or a sign and would turn
      // an empty string into 0.
      if (digits.empty() || digits.find_first_not_of(hex ? "0123456789abcdefABCDEF" : "0123456789") != std::string::npos)
        return false;
      // A number too large for the type comes back as the largest unsigned long, so the range
      // check below refuses it as well.
      const unsigned long code = std::strtoul(digits.c_str(), NULL, hex ? 16 : 10);
      if (code == 0 || code > 0x10FFFF) return false;
      // Encoded as UTF-8, the file's encoding.
      if (code < 0x80) {
        decoded += static_cast<char>(code);
      } else if (code < 0x800) {
        // Two bytes: code 233 (0xE9) gives 0xC0 | 3 = 0xC3, then 0x80 | 0x29 = 0xA9.
        decoded += static_cast<char>(0xC0 | (code >> 6));
        decoded += static_cast<char>(0x80 | (code & 0x3F));
      } else if (code < 0x10000) {
        // Three bytes, six bits in each of the last two: 0x20AC becomes 0xE2 0x82 0xAC.
        decoded += static_cast<char>(0xE0 | (code >> 12));
        decoded += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        decoded += static_cast<char>(0x80 | (code & 0x3F));
      } else {
        decoded += static_cast<char>(0xF0 | (code >> 18));
        decoded += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        decoded += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        decoded += static_cast<char>(0x80 | (code & 0x3F));
      }
    } else {
      return false;
    }
    // Leaves i on the semicolon; the loop's own step then moves past it.
    i = semicolon;
  }
  return true;
}

// Both kinds of quote are escaped because setAttribute() puts the result between whatever quotes
// the attribute already had. Each input character is translated once, so the ampersands of the new
// entities are not escaped again.
std::string escapeAttribute(const std::string& text) {
  std::string escaped;
  for (char c : text) {
    switch (c) {
      case '&': escaped += "&amp;"; break;
      case '<': escaped += "&lt;"; break;
      case '>': escaped += "&gt;"; break;
      case '"': escaped += "&quot;"; break;
      case '\'': escaped += "&apos;"; break;
      default: escaped += c; break;
    }
  }
  return escaped;
}

// Bytes of 0x80 and above pass, which lets through UTF-8 names without decoding them. The cast is
// needed since isalnum is undefined for negative values.
bool isNameCharacter(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == ':' || c == '-' || c == '.' ||
         (static_cast<unsigned char>(c) & 0x80);
}

// Reads just enough XML to tell a well-formed document from any other text
// and to say where each element lies: tags that pair up, quoted
// attributes, known entities, comments, processing instructions and
// character data. A document type with an internal subset is refused.
class BookmarkReader {
  // A reference, not a copy: the text must outlive the reader. The position at never goes beyond
  // text.size(), which startsWith() relies on, as compare() throws for a start past the end.
  const std::string& text;
  std::string::size_type at;
public:
  explicit BookmarkReader(const std::string& text) : text(text), at(0) {}

  // True only when one root element, with nothing but blanks, comments and processing instructions
  // after it, uses up the whole text. On false, root may be partly filled and is not to be used.
  bool read(Element& root) {
    // A UTF-8 byte order mark is stepped over rather than removed, so the offsets still count from
    // the start of the text and the mark survives the rewrite.
    if (text.compare(0, 3, "\xEF\xBB\xBF") == 0) at = 3;
    if (!skipMisc(true)) return false;
    if (!readElement(root, 0)) return false;
    return skipMisc(false) && at == text.size();
  }
private:
  bool startsWith(const char* prefix) const { return text.compare(at, std::char_traits<char>::length(prefix), prefix) == 0; }

  void skipSpace() {
    while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at]))) ++at;
  }

  // Moves to just after the next occurrence of end; when there is none the position stays put and
  // the caller gives up on the document.
  bool skipPast(const char* end) {
    const std::string::size_type found = text.find(end, at);
    if (found == std::string::npos) return false;
    at = found + std::char_traits<char>::length(end);
    return true;
  }

  // Blanks, comments and processing instructions around the root element,
  // and before it a document type without internal subset.
  bool skipMisc(bool beforeRoot) {
    for (;;) {
      skipSpace();
      if (startsWith("<!--")) {
        if (!skipPast("-->")) return false;
      } else if (startsWith("<?")) {
        if (!skipPast("?>")) return false;
      } else if (beforeRoot && startsWith("<!DOCTYPE")) {
        const std::string::size_type close = text.find('>', at);
        // With no "[" at all, find gives npos, which is larger than any close, so the plain form
        // passes. A "[" before the first ">" means an internal subset, which could define entities
        // that decodeEntities() does not know.
        if (close == std::string::npos || text.find('[', at) < close) return false;
        at = close + 1;
      } else {
        return true;
      }
    }
  }

  bool readName(std::string& name) {
    const std::string::size_type start = at;
    while (at < text.size() && isNameCharacter(text[at])) ++at;
    name = text.substr(start, at - start);
    return !name.empty();
  }

  // Stops at the end of the start tag without consuming it, so that readElement() can record the
  // place as startTagClose and tell the two endings apart.
  bool readAttributes(Element& element) {
    for (;;) {
      const std::string::size_type before = at;
      skipSpace();
      if (at >= text.size()) return false;
      if (text[at] == '>' || startsWith("/>")) return true;
      if (at == before) return false;   // attributes are apart from the name and each other
      Attribute attribute;
      if (!readName(attribute.name)) return false;
      skipSpace();
      if (at >= text.size() || text[at] != '=') return false;
      ++at;
      skipSpace();
      if (at >= text.size() || (text[at] != '"' && text[at] != '\'')) return false;
      const char quote = text[at++];
      const std::string::size_type close = text.find(quote, at);
      if (close == std::string::npos) return false;
      const std::string value = text.substr(at, close - at);
      std::string decoded;
      if (value.find('<') != std::string::npos || !decodeEntities(value, decoded)) return false;
      // A name given twice is not well-formed XML, and findAttribute() would see only the first of
      // the two.
      for (const Attribute& other : element.attributes)
        if (other.name == attribute.name) return false;
      attribute.valueBegin = at;
      attribute.valueEnd = close;
      element.attributes.push_back(attribute);
      at = close + 1;
    }
  }

  // The root has depth 0 and each child one more, so 65 nested levels are read and the next is
  // refused.
  bool readElement(Element& element, int depth) {
    // Deeper than any bookmark file goes, and not so deep that the stack suffers.
    if (depth > 64 || !startsWith("<")) return false;
    element.begin = at++;
    if (!readName(element.name) || !readAttributes(element)) return false;
    element.startTagClose = at;
    if (startsWith("/>")) {
      at += 2;
      element.empty = true;
      // An element written as a single tag has no place for content. Whoever adds children must
      // check empty first and replace the "/>" itself, as withEntry() does.
      element.contentEnd = element.startTagClose;
      element.end = at;
      return true;
    }
    ++at;
    element.empty = false;
    return readContent(element, depth);
  }

  // Called just after a start tag. Each round checks the characters up to the next markup, then
  // handles that markup; only the matching end tag ends it with success, and a text that runs out
  // fails.
  bool readContent(Element& element, int depth) {
    for (;;) {
      const std::string::size_type markup = text.find('<', at);
      if (markup == std::string::npos) return false;
      std::string characters;
      if (!decodeEntities(text.substr(at, markup - at), characters)) return false;
      at = markup;
      if (startsWith("</")) {
        element.contentEnd = at;
        at += 2;
        std::string name;
        if (!readName(name) || name != element.name) return false;
        skipSpace();
        if (at >= text.size() || text[at] != '>') return false;
        element.end = ++at;
        return true;
      }
      if (startsWith("<!--")) {
        if (!skipPast("-->")) return false;
      } else if (startsWith("<![CDATA[")) {
        // Skipped without decodeEntities(), because an ampersand in a CDATA section stands for
        // itself.
        if (!skipPast("]]>")) return false;
      } else if (startsWith("<?")) {
        if (!skipPast("?>")) return false;
      } else {
        // The child is read in place. The reference stays valid through the recursion, since
        // deeper elements go into the child's own vector and not into this one.
        element.children.push_back(Element());
        if (!readElement(element.children.back(), depth + 1)) return false;
      }
    }
  }
};

const Attribute* findAttribute(const Element& element, const char* name) {
  for (const Attribute& attribute : element.attributes)
    if (attribute.name == name) return &attribute;
  return NULL;
}

// An absent attribute and an empty one both give "". The result of decodeEntities() can be ignored
// here: the reader has already refused values that do not decode.
std::string attributeValue(const std::string& text, const Element& element, const char* name) {
  const Attribute* attribute = findAttribute(element, name);
  std::string decoded;
  if (attribute) decodeEntities(text.substr(attribute->valueBegin, attribute->valueEnd - attribute->valueBegin), decoded);
  return decoded;
}

const Element* findChild(const Element& parent, const char* name) {
  for (const Element& child : parent.children)
    if (child.name == name) return &child;
  return NULL;
}

// A replacement of a stretch of the text; the stretches do not overlap.
struct Edit {
  // Offsets are those of the unedited text, whatever other edits come before it. A length of 0
  // makes a pure insertion.
  std::string::size_type begin;
  std::string::size_type length;
  std::string replacement;
  bool operator<(const Edit& other) const { return begin < other.begin; }
};

// Copies the untouched text between edits and puts each replacement in its place. The edits are
// sorted first because callers add them in any order; overlapping ones would make edit.begin -
// copied wrap around.
std::string applied(const std::string& text, std::vector<Edit> edits) {
  std::sort(edits.begin(), edits.end());
  std::string result;
  std::string::size_type copied = 0;
  for (const Edit& edit : edits) {
    result.append(text, copied, edit.begin - copied);
    result += edit.replacement;
    copied = edit.begin + edit.length;
  }
  result.append(text, copied, std::string::npos);
  return result;
}

// A value given, or one added at the end of the start tag.
void setAttribute(const Element& element, const char* name, const std::string& value, std::vector<Edit>& edits) {
  // An existing value is replaced between its quotes, which stay as they are. A new attribute goes
  // directly before the closing of the start tag and brings its own leading space. Two added to
  // one element share an offset and may land in either order, which XML leaves without meaning.
  const Attribute* attribute = findAttribute(element, name);
  if (attribute)
    edits.push_back(Edit{attribute->valueBegin, attribute->valueEnd - attribute->valueBegin, escapeAttribute(value)});
  else
    edits.push_back(Edit{element.startTagClose, 0, std::string(" ") + name + "=\"" + escapeAttribute(value) + "\""});
}

// The times as the desktop writes them: UTC, to the microsecond.
std::string timestamp(std::chrono::system_clock::time_point now) {
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  const long micros = static_cast<long>(
      std::chrono::duration_cast<std::chrono::microseconds>(now.time_since_epoch()).count() % 1000000);
  std::tm utc;
  gmtime_r(&seconds, &utc);
  char text[64];
  const size_t length = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &utc);
  // Padded to six digits, so 678 microseconds are written as ".000678Z". A time before the epoch
  // leaves a negative remainder, which is written as zero.
  std::snprintf(text + length, sizeof text - length, ".%06ldZ", micros < 0 ? 0 : micros);
  return text;
}

std::string applicationElement(const std::string& time, long count) {
  return std::string("<bookmark:application name=\"") + escapeAttribute(APPLICATION_NAME) + "\" exec=\"" +
         escapeAttribute(APPLICATION_EXEC) + "\" modified=\"" + time + "\" count=\"" + std::to_string(count) + "\"/>";
}

// The added text is inserted as it stands, so a caller that took it from a decoded attribute has
// to escape it again. The application's count starts at 1.
std::string bookmarkElement(const std::string& path, const std::string& added, const std::string& time) {
  return "<bookmark href=\"" + escapeAttribute(DesktopRecentFiles::fileUri(path)) + "\" added=\"" + added +
         "\" modified=\"" + time + "\" visited=\"" + time + "\">\n" +
         "    <info>\n"
         "      <metadata owner=\"" + METADATA_OWNER + "\">\n"
         "        <mime:mime-type type=\"" + escapeAttribute(DesktopRecentFiles::mimeTypeOf(path)) + "\"/>\n"
         "        <bookmark:applications>\n"
         "          " + applicationElement(time, 1) + "\n"
         "        </bookmark:applications>\n"
         "      </metadata>\n"
         "    </info>\n"
         "  </bookmark>";
}

// Has to pass BookmarkReader itself, as add() parses it like any list it has read. It declares the
// bookmark and mime prefixes that the entries use without declaring them.
const char* const EMPTY_LIST =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<xbel version=\"1.0\"\n"
    "      xmlns:bookmark=\"http://www.freedesktop.org/standards/desktop-bookmarks\"\n"
    "      xmlns:mime=\"http://www.freedesktop.org/standards/shared-mime-info\"\n"
    ">\n"
    "</xbel>\n";

// An entry may carry metadata of several owners; only the block whose owner matches is returned,
// NULL when there is none.
const Element* freedesktopMetadata(const std::string& text, const Element& bookmark) {
  const Element* info = findChild(bookmark, "info");
  if (!info) return NULL;
  for (const Element& metadata : info->children)
    if (metadata.name == "metadata" && attributeValue(text, metadata, "owner") == METADATA_OWNER) return &metadata;
  return NULL;
}

// This editor's line among the applications of an entry: its count goes
// up by one, or the line is added. An entry without the applications'
// list is written anew, keeping when it was added.
void refreshBookmark(const std::string& text, const Element& bookmark, const std::string& path, const std::string& time,
                     std::vector<Edit>& edits) {
  const Element* metadata = freedesktopMetadata(text, bookmark);
  const Element* applications = metadata ? findChild(*metadata, "bookmark:applications") : NULL;
  // An applications element written as a single tag has no end tag to insert before, so it is
  // treated like a missing one.
  if (!applications || applications->empty) {
    const std::string added = attributeValue(text, bookmark, "added");
    edits.push_back(Edit{bookmark.begin, bookmark.end - bookmark.begin,
                         bookmarkElement(path, added.empty() ? time : escapeAttribute(added), time)});
    return;
  }
  setAttribute(bookmark, "modified", time, edits);
  setAttribute(bookmark, "visited", time, edits);
  for (const Element& application : applications->children) {
    if (application.name != "bookmark:application" || attributeValue(text, application, "name") != APPLICATION_NAME)
      continue;
    // A missing or unreadable count gives 0 and a negative one stays negative; both become 1,
    // while "4" becomes 5.
    const long count = std::strtol(attributeValue(text, application, "count").c_str(), NULL, 10);
    setAttribute(application, "modified", time, edits);
    setAttribute(application, "count", std::to_string(count > 0 ? count + 1 : 1), edits);
    return;
  }
  // Inserted right before the end tag, whose indentation of eight blanks already stands there. The
  // two extra blanks indent the new line to ten, and the trailing eight restore the end tag's own,
  // matching the layout of bookmarkElement().
  edits.push_back(Edit{applications->contentEnd, 0, "  " + applicationElement(time, 1) + "\n        "});
}

std::string withEntry(const std::string& text, const Element& root, const std::string& path, const std::string& time) {
  std::vector<Edit> edits;
  for (const Element& bookmark : root.children) {
    // Comparing decoded paths finds the entry even when another program escaped the address
    // differently, such as "%c3" for "%C3". An address that is no local file decodes to "" and so
    // matches no real path.
    if (bookmark.name != "bookmark" || DesktopRecentFiles::pathOfUri(attributeValue(text, bookmark, "href")) != path)
      continue;
    refreshBookmark(text, bookmark, path, time, edits);
    // Only the first matching entry is refreshed, in its place in the list; later duplicates stay
    // as they are.
    return applied(text, edits);
  }
  const std::string entry = "  " + bookmarkElement(path, time, time) + "\n";
  // The root is a single tag here: its "/>" is replaced by ">", the entry and a new end tag, while
  // its attributes before that point are kept.
  if (root.empty)
    edits.push_back(Edit{root.startTagClose, root.end - root.startTagClose, ">\n" + entry + "</" + root.name + ">"});
  else
    edits.push_back(Edit{root.contentEnd, 0, entry});
  return applied(text, edits);
}

// Absent and empty lists are the same: there is nothing in them to keep.
bool readList(const std::string& list, std::string& text) {
  std::ifstream in(list, std::ios::binary);
  if (!in) {
    struct stat status;
    // Only a list that does not exist counts as empty, leaving text as the caller passed it. One
    // that exists but cannot be opened gives false, so that it is not replaced by a list with a
    // single entry.
    return stat(list.c_str(), &status) != 0 && errno == ENOENT;
  }
  std::ostringstream bytes;
  bytes << in.rdbuf();
  text = bytes.str();
  return !in.bad() && text.size() <= LARGEST_LIST;
}

// Returns -1 for anything but a hexadecimal digit, which pathOfUri() uses as its test.
int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}

namespace DesktopRecentFiles {

std::string listFile() {
  const char* data = std::getenv("XDG_DATA_HOME");
  const char* home = std::getenv("HOME");
  // XDG_DATA_HOME counts only as an absolute path; when unset, empty or relative, the folder below
  // HOME is used.
  const std::string folder = data && *data == '/' ? data : std::string(home ? home : "") + "/.local/share";
  return folder + "/recently-used.xbel";
}

bool add(const std::string& list, const std::string& path, std::chrono::system_clock::time_point now) {
  std::string text;
  if (!readList(list, text)) return false;
  // A list of nothing but blanks would fail to parse for want of a root element, so it starts from
  // the empty list.
  if (text.find_first_not_of(" \t\r\n") == std::string::npos) text = EMPTY_LIST;
  Element root;
  if (!BookmarkReader(text).read(root) || root.name != "xbel") return false;
  const std::string::size_type slash = list.rfind('/');
  // A bare file name and a file directly below "/" have no folder to make. This comes after
  // parsing, so a refused list leaves no new folders behind.
  if (slash != std::string::npos && slash != 0 && !UserFiles::makeDirectories(list.substr(0, slash))) return false;
  return UserFiles::writeAtomically(list, withEntry(text, root, path, timestamp(now)), ".scene-graph-editor.partial");
}

std::string mimeTypeOf(const std::string& path) {
  const std::string::size_type dot = path.rfind('.');
  const std::string::size_type slash = path.rfind('/');
  // A dot before the last slash belongs to a folder's name: "/a.b/scene" has no extension.
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return "application/octet-stream";
  std::string extension = path.substr(dot + 1);
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  static const char* const types[][2] = {
    {"osg", "model/x-osg"},   {"osgt", "model/x-osgt"}, {"osgb", "model/x-osgb"}, {"osgx", "model/x-osgx"},
    {"osga", "model/x-osga"}, {"ive", "model/x-ive"},   {"obj", "model/obj"},     {"stl", "model/stl"},
    {"wrl", "model/vrml"},    {"3ds", "image/x-3ds"},
  };
  for (const auto& type : types)
    if (extension == type[0]) return type[1];
  return "application/octet-stream";
}

std::string fileUri(const std::string& path) {
  static const char* const HEX = "0123456789ABCDEF";
  std::string uri = "file://";
  for (char c : path) {
    const unsigned char byte = static_cast<unsigned char>(c);
    if (std::isalnum(byte) || c == '-' || c == '.' || c == '_' || c == '~' || c == '/') {
      uri += c;
    } else {
      uri += '%';
      uri += HEX[byte >> 4];
      uri += HEX[byte & 0x0F];
    }
  }
  return uri;
}

std::string pathOfUri(const std::string& uri) {
  std::string rest;
  if (uri.compare(0, 8, "file:///") == 0)
    rest = uri.substr(7);
  else if (uri.compare(0, 17, "file://localhost/") == 0)
    rest = uri.substr(16);
  else
    return std::string();
  std::string path;
  for (std::string::size_type i = 0; i < rest.size(); ++i) {
    if (rest[i] == '%' && i + 2 < rest.size() && hexValue(rest[i + 1]) >= 0 && hexValue(rest[i + 2]) >= 0) {
      path += static_cast<char>(hexValue(rest[i + 1]) * 16 + hexValue(rest[i + 2]));
      i += 2;
    } else {
      path += rest[i];
    }
  }
  return path;
}

}
