/*
 * Shows what render state a scene node holds itself and what applies to it along its path, in two
 * folding lists, and turns button presses into document edits. showObject and refresh lead to
 * fill, which gathers entries from the state sets and has fillList build one row per entry and
 * detail. Each list item points to a RowRef, an index pair that entryOf resolves to an entry. The
 * handlers find the selected row through currentRow and hand the change to SceneEdits. Entries,
 * RowRefs and items belong together and are replaced together, so a StateEntry pointer holds only
 * until the next fill.
 */
#include "panels/StatePanel.h"
#include "document/MaterialValue.h"
#include "document/ModeValue.h"
#include "document/SceneDocument.h"
#include "document/TextureUnit.h"
#include "editing/SceneEdits.h"
#include "panels/ShaderDialog.h"
#include "panels/StateAdditionBar.h"
#include "panels/StateList.h"
#include "panels/Thumbnail.h"
#include "panels/ColorConversion.h"

#include <algorithm>
#include <functional>
#include <map>
#include <osg/Image>
#include <osg/Material>
#include <osg/Program>
#include <osg/Texture>
#include <set>
#include <string>

using namespace FX;

// FXMAPFUNCS maps the whole id range from ID_ON to ID_OFF, so the two must stay neighbours in the
// enum. An id put between them would reach onCmdMode too and be taken as off.
FXDEFMAP(StatePanel) StatePanelMap[] = {
  FXMAPFUNCS(SEL_COMMAND, StatePanel::ID_ON, StatePanel::ID_OFF, StatePanel::onCmdMode),
  FXMAPFUNCS(SEL_UPDATE, StatePanel::ID_ON, StatePanel::ID_OFF, StatePanel::onUpdMode),
  FXMAPFUNC(SEL_COMMAND, StatePanel::ID_INHERIT, StatePanel::onCmdInherit),
  FXMAPFUNC(SEL_UPDATE, StatePanel::ID_INHERIT, StatePanel::onUpdInherit),
  FXMAPFUNC(SEL_COMMAND, StatePanel::ID_EDIT, StatePanel::onCmdEdit),
  FXMAPFUNC(SEL_UPDATE, StatePanel::ID_EDIT, StatePanel::onUpdEdit),
  FXMAPFUNC(SEL_DOUBLECLICKED, StatePanel::ID_LIST, StatePanel::onListDoubleClicked),
  FXMAPFUNC(SEL_COMMAND, StatePanel::ID_REMOVE_UNIT, StatePanel::onCmdRemoveUnit),
  FXMAPFUNC(SEL_UPDATE, StatePanel::ID_REMOVE_UNIT, StatePanel::onUpdRemoveUnit),
  FXMAPFUNC(SEL_COMMAND, StatePanel::ID_REMOVE_STATE, StatePanel::onCmdRemoveState),
  FXMAPFUNC(SEL_UPDATE, StatePanel::ID_REMOVE_STATE, StatePanel::onUpdRemoveState),
};

FXIMPLEMENT(StatePanel, FXVerticalFrame, StatePanelMap, ARRAYNUMBER(StatePanelMap))

namespace {

const int ROW_PICTURE = 16;      // a swatch or picture on an entry's row
const int DETAIL_PICTURE = 64;   // the picture of a texture's image among its details
// The size includes the one-pixel frame, so 18 by 10 pixels show the colour.
const int SWATCH_WIDTH = 20;
const int SWATCH_HEIGHT = 12;
const size_t LONGEST_VALUE = 200;   // a shader's source shown on one row, cut
const int VISIBLE_ROWS = 4;         // the least a list asks for; the column gives it more

// A value on one row: line breaks and tabs, which would start a new row
// or column, become blanks; a long value is cut.
FXString oneLine(const std::string& value) {
  std::string line = value.substr(0, LONGEST_VALUE);
  for (char& c : line)
    if (c == '\n' || c == '\r' || c == '\t') c = ' ';
  // The length is tested on value, as line is already cut: 250 characters give the first 200 and
  // three dots.
  if (value.size() > LONGEST_VALUE) line += "...";
  // The FXString made here copies the characters before line goes away.
  return line.c_str();
}

// Gives image 0 of a texture entry, even if the texture has more, and NULL for an entry without an
// object, with another kind of attribute, or whose image has no pixels loaded.
const osg::Image* imageOf(const StateEntry& entry) {
  const osg::StateAttribute* attribute = dynamic_cast<const osg::StateAttribute*>(entry.object.get());
  const osg::Texture* texture = attribute ? attribute->asTexture() : NULL;
  const osg::Image* image = texture && texture->getNumImages() > 0 ? texture->getImage(0) : NULL;
  return image && image->data() ? image : NULL;
}

// What stays the same of an entry through its edits: a mode's unit and
// number (its value changes), else its title.
std::string entryKey(const StateEntry& entry) {
  // The blank between the numbers keeps keys apart: unit 1 with mode 23 gives "mode 1 23", unit 12
  // with mode 3 gives "mode 12 3".
  if (entry.kind == StateEntryKind::Mode) return "mode " + std::to_string(entry.unit) + " " + std::to_string(entry.mode);
  return entry.title;
}

// Which rows are open and which one is current, by the entries' keys, so
// that a list filled again after an edit looks as it did.
struct ListLook {
  std::set<std::string>        open;
  std::pair<std::string, int>  current;   // title and detail of the current row; "" when none
  FXint                        x, y;

  ListLook() : current("", -1), x(0), y(0) {}
};

// Call this before the entries are filled again: the items lead through their RowRefs to the
// entries that entryAt looks up. Only top rows are walked, since details have no folds of their
// own, and the row without data that stands for an empty list is passed over.
ListLook lookOf(FXFoldingList* list, const std::function<const StateEntry*(const StatePanel::RowRef&)>& entryAt) {
  ListLook look;
  for (FXFoldingItem* item = list->getFirstItem(); item; item = item->getNext()) {
    const StatePanel::RowRef* row = static_cast<const StatePanel::RowRef*>(item->getData());
    if (row && item->isExpanded()) look.open.insert(entryKey(*entryAt(*row)));
  }
  FXFoldingItem* current = list->getCurrentItem();
  const StatePanel::RowRef* row = current ? static_cast<const StatePanel::RowRef*>(current->getData()) : NULL;
  // The current item counts only while it is selected, the same condition that currentRow sets for
  // the buttons.
  if (row && current->isSelected()) look.current = std::make_pair(entryKey(*entryAt(*row)), row->detail);
  look.x = list->getXPosition();
  look.y = list->getYPosition();
  return look;
}

// The counterpart of lookOf, to be called once the list is filled again. Entries are found by key,
// not by position, so rows added or removed above them do no harm, and a key that is gone is
// simply not restored. FALSE in the calls keeps the list from sending messages for changes the
// user did not make.
void restoreLook(FXFoldingList* list, const ListLook& look,
                 const std::function<const StateEntry*(const StatePanel::RowRef&)>& entryAt) {
  for (FXFoldingItem* item = list->getFirstItem(); item; item = item->getNext()) {
    const StatePanel::RowRef* row = static_cast<const StatePanel::RowRef*>(item->getData());
    if (!row) continue;
    const std::string key = entryKey(*entryAt(*row));
    if (look.open.count(key)) list->expandTree(item, FALSE);
    if (key != look.current.first) continue;
    // Start from the entry's own row, which is right for detail -1 and also the fallback when the
    // remembered detail is no longer there.
    FXFoldingItem* current = item;
    for (FXFoldingItem* detail = item->getFirst(); detail; detail = detail->getNext())
      if (static_cast<const StatePanel::RowRef*>(detail->getData())->detail == look.current.second) current = detail;
    list->setCurrentItem(current, FALSE);
    list->selectItem(current, FALSE);
  }
  // Scroll last: the open folds are part of the height that y was measured in.
  list->setPosition(look.x, look.y);
}

}

// The constructor without arguments that FXIMPLEMENT needs to make an object by its class. It
// builds no widgets, so the pointers stay NULL.
StatePanel::StatePanel() : document(NULL), additions(NULL), tabs(NULL), ownList(NULL), appliedList(NULL) {}

// The view's defaults are taken once here and serve each later fill. The closing fill runs without
// a node and leaves both lists empty.
StatePanel::StatePanel(FXComposite* parent, SceneDocument* document, FXuint opts)
    : FXVerticalFrame(parent, opts | FRAME_SUNKEN | FRAME_THICK, 0, 0, 0, 0, 4, 4, 4, 4, 4, 4), document(document),
      viewState(ViewDefaults::ofNewView()) {
  FXHorizontalFrame* buttons = new FXHorizontalFrame(this, LAYOUT_SIDE_BOTTOM | LAYOUT_FILL_X | PACK_UNIFORM_WIDTH,
                                                     0, 0, 0, 0, 0, 0, 2, 0, 2, 0);
  // FOX takes the text before the tab as the label and the text after it as the tip. Every button
  // targets this panel with its id, for the command as well as for the update that enables or
  // disables it.
  const struct {
    const char* text;
    FXSelector  id;
  } commands[] = {
      {"On\tTurn the mode on in this object's own state", ID_ON},
      {"Off\tTurn the mode off in this object's own state", ID_OFF},
      {"Inherit\tLet this object inherit the mode", ID_INHERIT},
      {"Edit...\tChange the colour or shininess, or edit the shader's source", ID_EDIT},
      {"- Unit\tRemove the texture unit from this object's own state", ID_REMOVE_UNIT},
      {"- State\tRemove this object's whole state of its own", ID_REMOVE_STATE},
  };
  for (const auto& command : commands)
    new FXButton(buttons, command.text, NULL, this, command.id, BUTTON_NORMAL | LAYOUT_FILL_X, 0, 0, 0, 0, 2, 2, 1, 1);
  additions = new StateAdditionBar(this, document);

  // A tab book pairs its children, a tab item and then its page, so each frame must directly
  // follow its tab. The order also fixes the numbers: currentRow and currentOwnTexture count on 0
  // for own and 1 for applied state.
  tabs = new FXTabBook(this, NULL, 0, TABBOOK_NORMAL | LAYOUT_FILL_X | LAYOUT_FILL_Y, 0, 0, 0, 0, 0, 0, 0, 0);
  new FXTabItem(tabs, "Own Render State\tThe state set of the selected object", NULL, TAB_TOP_NORMAL, 0, 0, 0, 0, 6, 6, 1, 1);
  FXVerticalFrame* ownFrame = new FXVerticalFrame(tabs, FRAME_THICK | FRAME_RAISED, 0, 0, 0, 0, 2, 2, 2, 2);
  // The value must stay in second place, as StateList::VALUE_COLUMN is 1 and that column takes the
  // remaining width. The same holds for the applied headers.
  const char* const ownHeaders[] = {"State", "Value"};
  const int ownWidths[] = {170, 150};
  ownList = buildList(ownFrame, ownHeaders, ownWidths, 2);
  new FXTabItem(tabs, "Applied Render State\tThe state drawn with, accumulated from the top of the scene", NULL,
                TAB_TOP_NORMAL, 0, 0, 0, 0, 6, 6, 1, 1);
  FXVerticalFrame* appliedFrame = new FXVerticalFrame(tabs, FRAME_THICK | FRAME_RAISED, 0, 0, 0, 0, 2, 2, 2, 2);
  const char* const appliedHeaders[] = {"State", "Value", "From"};
  const int appliedWidths[] = {145, 100, 75};
  appliedList = buildList(appliedFrame, appliedHeaders, appliedWidths, 3);
  fill();
}

// headers and widths must both hold count elements; the widths are only a start, since StateList
// fits the columns at each layout. Both lists send ID_LIST, so a handler learns which one is meant
// from the tab on show and not from the message.
StateList* StatePanel::buildList(FXComposite* parent, const char* const headers[], const int widths[], int count) {
  StateList* list = new StateList(parent, this, ID_LIST,
                                      FOLDINGLIST_BROWSESELECT | FOLDINGLIST_SHOWS_LINES | FOLDINGLIST_SHOWS_BOXES |
                                          FOLDINGLIST_ROOT_BOXES | LAYOUT_FILL_X | LAYOUT_FILL_Y);
  for (int k = 0; k < count; ++k) list->appendHeader(headers[k], NULL, widths[k]);
  list->setNumVisible(VISIBLE_ROWS);
  return list;
}

// The tabs, lists and buttons are child windows, which FOX deletes along with their parent.
StatePanel::~StatePanel() {}

void StatePanel::showObject(osg::Node* node, const osg::NodePath& path) {
  // The sizes are compared first because std::equal reads as many ancestors as path has nodes, and
  // would run past the end of a shorter list.
  const bool samePath = path.size() == ancestors.size() && std::equal(path.begin(), path.end(), ancestors.begin(),
                                                                       [](osg::Node* a, const osg::ref_ptr<osg::Node>& b) {
                                                                         return a == b.get();
                                                                       });
  // A node can be reached along several paths, and its applied state differs with the ancestors,
  // so the same node on another path is filled afresh. NULL also goes on to fill, which empties
  // the lists.
  if (node && node == owner.get() && samePath) {
    refresh();
    return;
  }
  owner = node;
  ancestors.assign(path.begin(), path.end());
  fill();
}

// The looks must be taken before fill, which clears the entries they are read from. The two
// functions look up the entries at each call, so the same ones serve for the old rows and the new.
void StatePanel::refresh() {
  const std::function<const StateEntry*(const RowRef&)> ownAt = [this](const RowRef& row) { return entryOf(row, false); };
  const std::function<const StateEntry*(const RowRef&)> appliedAt = [this](const RowRef& row) { return entryOf(row, true); };
  const ListLook ownLook = lookOf(ownList, ownAt);
  const ListLook appliedLook = lookOf(appliedList, appliedAt);
  fill();
  restoreLook(ownList, ownLook, ownAt);
  restoreLook(appliedList, appliedLook, appliedAt);
}

// Both lists are filled right after the entries change, because the indices in the old rows mean
// nothing for the new entries. Without a node both sets of entries stay empty, and a node without
// a state set has only applied ones.
void StatePanel::fill() {
  ownEntries.clear();
  appliedEntries.clear();
  if (owner.valid()) {
    if (owner->getStateSet()) ownEntries = describeStateSet(*owner->getStateSet());
    std::vector<const osg::Node*> path;
    for (const osg::ref_ptr<osg::Node>& node : ancestors) path.push_back(node.get());
    // The node itself ends the path, so its own state takes part in the accumulation after that of
    // its ancestors.
    path.push_back(owner.get());
    appliedEntries = appliedState(path, viewState);
  }
  fillList(ownList, ownRows, false);
  fillList(appliedList, appliedRows, true);
}

// The index is not checked: row must come from the list that applied names and from the latest
// fill.
const StateEntry* StatePanel::entryOf(const RowRef& row, bool applied) const {
  return applied ? &appliedEntries[row.entry].entry : &ownEntries[row.entry];
}

// The rows point into rows, which is filled whole before the first row
// is made, so that its elements stay where they are.
void StatePanel::fillList(FXFoldingList* list, std::vector<RowRef>& rows, bool applied) {
  // The items go before the rows, as their data points into that vector.
  list->clearItems(FALSE);
  const size_t count = applied ? appliedEntries.size() : ownEntries.size();
  rows.clear();
  for (size_t e = 0; e < count; ++e) {
    // An entry's own row comes first, then its details. Two entries with two and no details give
    // {0,-1}, {0,0}, {0,1}, {1,-1}.
    rows.push_back(RowRef{static_cast<int>(e), -1});
    const StateEntry& entry = *entryOf(rows.back(), applied);
    for (size_t d = 0; d < entry.details.size(); ++d) rows.push_back(RowRef{static_cast<int>(e), static_cast<int>(d)});
  }
  // With no node selected the list stays blank; the line below is for a node that has nothing to
  // show.
  if (!owner.valid()) return;
  if (count == 0) {
    const char* nothing = applied ? "Nothing set along the path: the view's defaults apply" : "No state of its own";
    // This item carries no data, which lookOf, restoreLook and currentRow all take as no row at
    // all, so no button acts on it.
    FXFoldingItem* item = list->appendItem(NULL, nothing, NULL, NULL, NULL, FALSE);
    item->setEnabled(FALSE);
    list->killSelection(FALSE);
    return;
  }
  std::map<const osg::Image*, Thumbnail> pictures;   // each image is shrunk once, also when seen in both lists
  FXFoldingItem* entryItem = NULL;
  // A reference, not a copy, as the item keeps the address of this very element.
  for (RowRef& row : rows) {
    const StateEntry& entry = *entryOf(row, applied);
    FXString text;
    FXIcon* icon = NULL;
    const osg::Image* image = imageOf(entry);
    if (row.detail < 0) {
      // Tabs divide an item's text into columns. oneLine has removed those within the value, which
      // keeps the source below in the third column.
      text = FXString(entry.title.c_str()) + "\t" + oneLine(entry.brief);
      if (applied) text += "\t" + FXString(appliedEntries[row.entry].source.c_str());
      const osg::Material* material = dynamic_cast<const osg::Material*>(entry.object.get());
      if (material) {
        icon = makeSwatch(material->getDiffuse(osg::Material::FRONT));
      } else if (image) {
        const Thumbnail small = makeThumbnail(*image, ROW_PICTURE);
        icon = makeIcon(small.rgba.data(), small.width, small.height);
      }
    } else {
      const StateDetail& detail = entry.details[row.detail];
      text = FXString(detail.name.c_str()) + "\t" + oneLine(detail.value);
      if (detail.isColor) {
        icon = makeSwatch(detail.color);
      } else if (image && detail.name == "Image") {
        // Entries that share an image share its shrunk pixels, found by the image's address. The
        // icon is still made anew for each row, since each item owns its own.
        std::map<const osg::Image*, Thumbnail>::iterator picture = pictures.find(image);
        if (picture == pictures.end())
          picture = pictures.insert(std::make_pair(image, makeThumbnail(*image, DETAIL_PICTURE))).first;
        icon = makeIcon(picture->second.rgba.data(), picture->second.width, picture->second.height);
      }
    }
    FXFoldingItem* item = new FXFoldingItem(text, icon, icon, &row);
    // The open and the closed icon are the same object, so ownership is given through one of them
    // only; both would delete it twice.
    if (icon) item->setClosedIcon(icon, TRUE);
    // The row order guarantees that entryItem is already the right parent when the details arrive.
    if (row.detail < 0)
      entryItem = list->appendItem(NULL, item, FALSE);
    else
      list->appendItem(entryItem, item, FALSE);
  }
}

// A picture of one pixel is a swatch: a block of its colour in a dark frame.
FXIcon* StatePanel::makeIcon(const unsigned char* rgba, int width, int height) const {
  // Without pixels there is no icon, and fillList then leaves the row without a picture.
  if (!rgba || width <= 0 || height <= 0) return NULL;
  const bool swatch = width == 1 && height == 1;
  const int w = swatch ? SWATCH_WIDTH : width;
  const int h = swatch ? SWATCH_HEIGHT : height;
  // With IMAGE_OWNED and no pixels given, FOX allocates the buffer that is written below;
  // IMAGE_KEEP retains it after the icon is created.
  FXIcon* icon = new FXIcon(getApp(), NULL, 0, IMAGE_OWNED | IMAGE_KEEP, w, h);
  FXColor* pixels = icon->getData();
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // Four bytes per pixel, row by row: in a picture 16 wide, x 3 and y 2 start at byte 4 * (2 *
      // 16 + 3) = 140. A swatch reads its one pixel everywhere.
      const unsigned char* p = swatch ? rgba : rgba + 4 * (y * width + x);
      const bool frame = swatch && (x == 0 || y == 0 || x == w - 1 || y == h - 1);
      pixels[y * w + x] = frame ? FXRGB(64, 64, 64) : FXRGB(p[0], p[1], p[2]);
    }
  // Once the panel has its window, a new icon must be created here to be painted, and only after
  // its pixels are written. Before that, the icons are created along with the list.
  if (id()) icon->create();
  return icon;
}

// The colour goes through vec4ToColor, as it does for the colour dialog, so both show the same.
// The array may be local because makeIcon copies its bytes.
FXIcon* StatePanel::makeSwatch(const osg::Vec4& color) const {
  const FXColor packed = vec4ToColor(color);
  const unsigned char rgba[4] = {static_cast<unsigned char>(FXREDVAL(packed)),
                                 static_cast<unsigned char>(FXGREENVAL(packed)),
                                 static_cast<unsigned char>(FXBLUEVAL(packed)), 255};
  return makeIcon(rgba, 1, 1);
}

// The selected row of the list on show, as an entry and a detail.
bool StatePanel::currentRow(const StateEntry*& entry, int& detail) const {
  const bool applied = tabs->getCurrent() == 1;
  FXFoldingList* list = applied ? appliedList : ownList;
  FXFoldingItem* item = list->getCurrentItem();
  // A current item that is not selected does not count, nor does one without data.
  const RowRef* row = item && item->isSelected() ? static_cast<const RowRef*>(item->getData()) : NULL;
  if (!row || !owner.valid()) return false;
  entry = entryOf(*row, applied);
  detail = row->detail;
  return true;
}

// The row may be in either list, so a mode that comes from an ancestor can be given a value on the
// object itself. A false result leaves unit and mode unset.
bool StatePanel::currentMode(int& unit, unsigned int& mode) const {
  const StateEntry* entry;
  int detail;
  if (!currentRow(entry, detail) || entry->kind != StateEntryKind::Mode) return false;
  unit = entry->unit;
  mode = entry->mode;
  return true;
}

// A texture unit of the object's own state, named by any row of a texture
// mode or attribute of that unit.
bool StatePanel::currentTextureUnit(unsigned int& unit) const {
  const StateEntry* entry;
  int detail;
  // A negative unit marks an entry that belongs to no texture unit; it must be ruled out before
  // the cast to unsigned.
  if (!currentRow(entry, detail) || entry->unit < 0 || !owner->getStateSet()) return false;
  unit = static_cast<unsigned int>(entry->unit);
  // The own state set is asked even when the row is in the applied list: a unit that only an
  // ancestor sets cannot be removed here.
  return !textureUnitOf(*owner->getStateSet(), unit).empty();
}

// The details that Edit... opens: a material's colours and shininess, and
// a program's shaders.
bool StatePanel::currentEditable(const StateEntry*& entry, int& detail) const {
  // An entry's own row has detail -1 and is never editable; the test also guards the index into
  // details below.
  if (!currentRow(entry, detail) || detail < 0) return false;
  if (dynamic_cast<const osg::Material*>(entry->object.get()))
    return materialPartNamed(entry->details[detail].name).valid;
  return dynamic_cast<const osg::Program*>(entry->object.get()) != NULL;
}

long StatePanel::onCmdMode(FXObject*, FXSelector sel, void*) {
  int unit;
  unsigned int mode;
  if (!currentMode(unit, mode)) return 1;
  // The switch starts from the object's own value, not from the one applied to it. Without a state
  // set that value is inherit.
  const ModeValue current = owner->getStateSet() ? modeValueOf(*owner->getStateSet(), unit, mode) : ModeValue::inherit();
  SceneEdits(*document).changeMode(owner.get(), unit, mode, switchedModeValue(current, FXSELID(sel) == ID_ON));
  return 1;
}

long StatePanel::onUpdMode(FXObject* sender, FXSelector, void*) {
  int unit;
  unsigned int mode;
  // FOX sends SEL_UPDATE to keep widgets up to date, and the answer enables or disables the
  // sender. The test is the one the command makes, so the button is live just when a press would
  // do something.
  sender->handle(this, FXSEL(SEL_COMMAND, currentMode(unit, mode) ? ID_ENABLE : ID_DISABLE), NULL);
  return 1;
}

long StatePanel::onCmdInherit(FXObject*, FXSelector, void*) {
  int unit;
  unsigned int mode;
  if (currentMode(unit, mode)) SceneEdits(*document).changeMode(owner.get(), unit, mode, ModeValue::inherit());
  return 1;
}

long StatePanel::onUpdInherit(FXObject* sender, FXSelector, void*) {
  int unit;
  unsigned int mode;
  // Stricter than the command: a mode the object does not set itself has nothing to give up, so
  // the button is disabled although the row names a mode.
  const bool own = currentMode(unit, mode) && owner->getStateSet() &&
                   !modeValueOf(*owner->getStateSet(), unit, mode).inherited;
  sender->handle(this, FXSEL(SEL_COMMAND, own ? ID_ENABLE : ID_DISABLE), NULL);
  return 1;
}

long StatePanel::onCmdEdit(FXObject*, FXSelector, void*) {
  const StateEntry* entry;
  int detail;
  if (currentEditable(entry, detail)) editDetail(*entry, detail);
  return 1;
}

// A double click edits what Edit... would; on any other row the list
// folds it open or closed as usual.
long StatePanel::onListDoubleClicked(FXObject*, FXSelector, void*) {
  const StateEntry* entry;
  int detail;
  // Returning 0 leaves the message unhandled, so that the list goes on with its own response.
  if (!currentEditable(entry, detail)) return 0;
  editDetail(*entry, detail);
  return 1;
}

long StatePanel::onUpdEdit(FXObject* sender, FXSelector, void*) {
  const StateEntry* entry;
  int detail;
  sender->handle(this, FXSEL(SEL_COMMAND, currentEditable(entry, detail) ? ID_ENABLE : ID_DISABLE), NULL);
  return 1;
}

// The material is edited where it is, in whichever state set holds it:
// the panel shows it read-only, the document changes it.
void StatePanel::editDetail(const StateEntry& entry, int detail) {
  // detail must not be -1, which currentEditable has made sure of.
  const StateDetail& line = entry.details[detail];
  osg::ref_ptr<osg::Program> program = const_cast<osg::Program*>(dynamic_cast<const osg::Program*>(entry.object.get()));
  if (program.valid()) {
    // A program's details are its shaders, in order.
    ShaderDialog dialog(this, document, owner.get(), program.get(), static_cast<unsigned int>(detail));
    dialog.execute(PLACEMENT_OWNER);
    return;
  }
  // The dialogs below run an event loop of their own. These references keep the material and the
  // node alive meanwhile, and the edit goes to the node shown at the start even if owner changes.
  osg::ref_ptr<osg::Material> material = const_cast<osg::Material*>(dynamic_cast<const osg::Material*>(entry.object.get()));
  osg::ref_ptr<osg::Node> edited = owner;
  const MaterialPart part = materialPartNamed(line.name);
  MaterialValue value = MaterialValue::of(*material);
  if (part.isShininess) {
    // A dialog can start from one face only: a part for both faces is read from the front, but the
    // result is written to part.face and so to both.
    const osg::Material::Face face = part.face == osg::Material::BACK ? osg::Material::BACK : osg::Material::FRONT;
    FXdouble shininess = material->getShininess(face);
    // Cancelling returns before the document is touched, so no edit is made.
    if (!FXInputDialog::getReal(shininess, this, "Shininess", "Shininess (0 to 128):", NULL, 0.0, 128.0)) return;
    value.setShininess(part.face, static_cast<float>(shininess));
  } else {
    const osg::Material::Face face = part.face == osg::Material::BACK ? osg::Material::BACK : osg::Material::FRONT;
    FXColorDialog dialog(this, (line.name + " Color").c_str());
    dialog.setRGBA(vec4ToColor(value.color(part.color, face)));
    if (!dialog.execute(PLACEMENT_CURSOR)) return;
    value.setColor(part.color, part.face, colorToVec4(dialog.getRGBA()));
  }
  // value began as a copy of the whole material, so the parts not edited are passed on as they
  // were.
  SceneEdits(*document).changeMaterial(edited.get(), material.get(), value);
}

long StatePanel::onCmdRemoveUnit(FXObject*, FXSelector, void*) {
  unsigned int unit;
  if (currentTextureUnit(unit)) SceneEdits(*document).removeTextureUnit(owner.get(), unit);
  return 1;
}

long StatePanel::onUpdRemoveUnit(FXObject* sender, FXSelector, void*) {
  unsigned int unit;
  sender->handle(this, FXSEL(SEL_COMMAND, currentTextureUnit(unit) ? ID_ENABLE : ID_DISABLE), NULL);
  return 1;
}

long StatePanel::onCmdRemoveState(FXObject*, FXSelector, void*) {
  if (owner.valid()) SceneEdits(*document).removeState(owner.get());
  return 1;
}

long StatePanel::onUpdRemoveState(FXObject* sender, FXSelector, void*) {
  // This asks about the node alone; neither the tab on show nor the selected row matters.
  const bool any = owner.valid() && owner->getStateSet();
  sender->handle(this, FXSEL(SEL_COMMAND, any ? ID_ENABLE : ID_DISABLE), NULL);
  return 1;
}

// The own state's texture: the one that another image goes into.
osg::Texture* StatePanel::currentOwnTexture() const {
  const StateEntry* entry;
  int detail;
  // A texture in the applied list may belong to an ancestor, so only the own tab counts. Any row
  // of the texture will do, its details included.
  if (tabs->getCurrent() != 0 || !currentRow(entry, detail)) return NULL;
  const osg::StateAttribute* attribute = dynamic_cast<const osg::StateAttribute*>(entry->object.get());
  return attribute ? const_cast<osg::Texture*>(attribute->asTexture()) : NULL;
}

void StatePanel::setStatusLine(FXStatusLine* line) {
  additions->setStatusLine(line);
}

// A reference to the list's own record: widths changed through it take effect at that list's next
// layout.
DraggedColumns& StatePanel::ownColumns() {
  return ownList->draggedColumns();
}

DraggedColumns& StatePanel::appliedColumns() {
  return appliedList->draggedColumns();
}
