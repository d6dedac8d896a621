/*
 * Shows the selected scene object, with the attributes and uniforms that belong to it, as rows of
 * editors, and turns what is typed or picked there into edits. showObject either refreshes the
 * editors or has build make them anew, through buildPart and buildRow, and showRow fills them. An
 * editor's command comes back here, fieldOf leads from the sender to its field and row, and an
 * entered value passes the entry rules on its way to apply or refuse, while a removal goes
 * straight to apply. rows and fields describe the widgets under content, so they must be made and
 * dropped together with them.
 */
#include "panels/Inspector.h"
#include "document/SceneDocument.h"
#include "document/UserValues.h"
#include "editing/SceneEdits.h"
#include "panels/NumberEntry.h"
#include "panels/PropertyEntry.h"
#include "tree/SceneLabels.h"
#include "panels/ColorConversion.h"

#include <algorithm>
#include <osg/Node>
#include <osg/StateSet>

using namespace FX;

// Editors of one kind share a message, so the selector does not tell which property is meant; the
// handlers ask fieldOf. The two add messages come from text fields and from a button alike, so
// their handlers must not take the sender for a text field.
FXDEFMAP(Inspector) InspectorMap[] = {
  FXMAPFUNC(SEL_COMMAND, Inspector::ID_FLAG, Inspector::onCmdFlag),
  FXMAPFUNC(SEL_COMMAND, Inspector::ID_CHOICE, Inspector::onCmdChoice),
  FXMAPFUNC(SEL_COMMAND, Inspector::ID_NUMBER, Inspector::onCmdNumber),
  FXMAPFUNC(SEL_COMMAND, Inspector::ID_TEXT, Inspector::onCmdText),
  FXMAPFUNC(SEL_COMMAND, Inspector::ID_COLOR, Inspector::onCmdColor),
  FXMAPFUNC(SEL_COMMAND, Inspector::ID_USER_VALUE, Inspector::onCmdUserValue),
  FXMAPFUNC(SEL_COMMAND, Inspector::ID_REMOVE_USER_VALUE, Inspector::onCmdRemoveUserValue),
  FXMAPFUNC(SEL_COMMAND, Inspector::ID_ADD_USER_VALUE, Inspector::onCmdAddUserValue),
  FXMAPFUNC(SEL_COMMAND, Inspector::ID_REMOVE_DESCRIPTION, Inspector::onCmdRemoveDescription),
  FXMAPFUNC(SEL_COMMAND, Inspector::ID_ADD_DESCRIPTION, Inspector::onCmdAddDescription),
  FXMAPFUNC(SEL_CHORE, Inspector::ID_REBUILD, Inspector::onChoreRebuild),
};

FXIMPLEMENT(Inspector, FXVerticalFrame, InspectorMap, ARRAYNUMBER(InspectorMap))

namespace {

const FXint NUMBER_COLUMNS = 4;   // a field's width in characters, before it shares the row
const FXint VISIBLE_CHOICES = 8;
const FXint VISIBLE_ROWS = 1;      // the least the inspector asks for

// One object shown, with the title it is shown under ("" for the selected one).
struct Part {
  // The reference keeps the object alive while the list of parts is in use.
  osg::ref_ptr<osg::Object> object;
  std::string               title;
};

std::string classOf(const osg::Object& object) {
  return std::string(object.libraryName()) + "::" + object.className();
}

// The selected object, then the state attributes its properties hold (a
// light source's light), then its own state's attributes, by texture unit,
// and uniforms. Its state set itself has the render state panel.
std::vector<Part> partsOf(osg::Object& object) {
  // The selected object comes first and has no title, so buildPart puts no title heading above it.
  // The order of the parts matters, as sameParts compares them position by position.
  std::vector<Part> parts{{&object, ""}};
  for (const ObjectProperty& property : listProperties(object)) {
    // The cast gives null both for a property that holds nothing and for one that holds something
    // other than a state attribute; neither becomes a part.
    osg::StateAttribute* attribute = dynamic_cast<osg::StateAttribute*>(heldObject(object, property));
    if (attribute) parts.push_back(Part{attribute, property.name + ": " + classOf(*attribute)});
  }
  osg::Node* node = dynamic_cast<osg::Node*>(&object);
  // An object that is no node, such as a drawable's primitive set, has no state to look into here,
  // and a node may have no state set; both end with the parts found so far.
  osg::StateSet* state = node ? node->getStateSet() : NULL;
  if (!state) return parts;
  for (const auto& entry : state->getAttributeList())
    parts.push_back(Part{entry.second.first.get(), "Attribute: " + classOf(*entry.second.first)});
  const osg::StateSet::TextureAttributeList& units = state->getTextureAttributeList();
  // The list is indexed by texture unit, and a unit without attributes adds nothing. A Texture2D
  // on unit 1 is titled "Texture unit 1: osg::Texture2D".
  for (size_t unit = 0; unit < units.size(); ++unit)
    for (const auto& entry : units[unit])
      parts.push_back(
          Part{entry.second.first.get(), "Texture unit " + std::to_string(unit) + ": " + classOf(*entry.second.first)});
  for (const auto& entry : state->getUniformList())
    parts.push_back(Part{entry.second.first.get(), "Uniform: " + entry.first});
  return parts;
}

// Compares which objects are shown, not what they hold or how they are titled. The sizes must be
// compared first: std::equal goes as far as parts reaches and would run past the end of a shorter
// shown.
bool sameParts(const std::vector<Part>& parts, const std::vector<osg::ref_ptr<osg::Object> >& shown) {
  return parts.size() == shown.size() &&
         std::equal(parts.begin(), parts.end(), shown.begin(),
                    [](const Part& part, const osg::ref_ptr<osg::Object>& object) { return part.object == object; });
}

FXLabel* heading(FXComposite* parent, const std::string& text, FXuint frame) {
  return new FXLabel(parent, text.c_str(), NULL, JUSTIFY_LEFT | LAYOUT_FILL_X | frame, 0, 0, 0, 0, 4, 4, 2, 2);
}

// Children fill the two columns from left to right, so a row must add exactly two: its label and
// one widget. One more or one less would shift the rows that follow into the wrong column.
FXMatrix* groupMatrix(FXComposite* parent) {
  return new FXMatrix(parent, 2, MATRIX_BY_COLUMNS | LAYOUT_FILL_X, 0, 0, 0, 0, 4, 2, 2, 2, 4, 2);
}

void rowLabel(FXComposite* matrix, const std::string& text) {
  new FXLabel(matrix, text.c_str(), NULL, JUSTIFY_LEFT | LAYOUT_CENTER_Y, 0, 0, 0, 0, 2, 2, 1, 1);
}

// Holds several editors in the one cell that a row has for them. FXMatrix stretches a column when
// its children all carry LAYOUT_FILL_COLUMN, which is why the widgets of the second column have
// that flag and the labels do not.
FXHorizontalFrame* fieldRow(FXComposite* matrix) {
  return new FXHorizontalFrame(matrix, LAYOUT_FILL_X | LAYOUT_FILL_COLUMN, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0);
}

// A text too long for the window system to draw in one piece is shown cut,
// as the tree cuts a name, and a cut text cannot be edited.
FXString shownPart(const std::string& text) {
  if (!isCutWhenShown(text)) return text.c_str();
  return (text.substr(0, LONGEST_SHOWN_NAME) + "...").c_str();
}

// A cut text is disabled so that the shortened form with its dots cannot be committed over the
// full text. The field is enabled again on the other path because the same widget may later show a
// text that fits. FALSE keeps the field from reporting the new text as a command.
void showText(FXTextField* field, const std::string& text) {
  field->setText(shownPart(text), FALSE);
  if (isCutWhenShown(text))
    field->disable();
  else
    field->enable();
}

}

Inspector::Inspector() : document(NULL), status(NULL), scroller(NULL), content(NULL) {}

// The status line may be null, and the handlers test it before writing to it. The document is used
// without a test in apply, so it must be there once an editor can send a command.
Inspector::Inspector(FXComposite* parent, SceneDocument* document, FXStatusLine* status, FXuint opts)
    : FXVerticalFrame(parent, opts | FRAME_SUNKEN | FRAME_THICK, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0), document(document),
      status(status) {
  new FXLabel(this, "Properties", NULL, FRAME_RAISED | FRAME_THICK | LAYOUT_FILL_X, 0, 0, 0, 0, 100, 100, 2, 2);
  scroller = new FXScrollWindow(this, HSCROLLER_NEVER | LAYOUT_FILL_X | LAYOUT_FILL_Y);
  content = new FXVerticalFrame(scroller, LAYOUT_FILL_X, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
}

Inspector::~Inspector() {
  // A rebuild still waiting would otherwise be sent to an inspector that is gone.
  getApp()->removeChore(this, ID_REBUILD);
}

// The first child is the "Properties" title, so the height asked for is that title and one row,
// whatever the number of properties; the rest is reached by scrolling.
FXint Inspector::getDefaultHeight() {
  return getPadTop() + getPadBottom() + 2 * getBorderWidth() + getFirst()->getDefaultHeight() +
         VISIBLE_ROWS * rowHeight();
}

FXint Inspector::rowHeight() const {
  return getApp()->getNormalFont()->getFontHeight() + 8;
}

// The scroll window would step by a few pixels, a sliver of a row.
void Inspector::layout() {
  FXVerticalFrame::layout();
  scroller->verticalScrollBar()->setLine(rowHeight());
}

// For the object already shown, unchanged parts and row counts mean the editors stay and take the
// present values. Otherwise the rebuild waits for the chore: this call can come from an edit that
// one of the editors is still sending, and deleting that editor in the middle of its own handler
// would pull it away under its feet. Another object, or null, is built at once, and null leaves
// the inspector empty.
void Inspector::showObject(osg::Object* object) {
  if (object && object == inspected.get()) {
    if (!sameParts(partsOf(*object), parts) || !sameShape())
      getApp()->addChore(this, ID_REBUILD);
    else
      for (const Row& row : rows) showRow(row);
    return;
  }
  // The build below does what a waiting rebuild would do, so the chore is dropped.
  getApp()->removeChore(this, ID_REBUILD);
  inspected = object;
  build();
}

// True for the selected object and for its listed attributes and uniforms, as they were at the
// last build. Null is never shown.
bool Inspector::shows(const osg::Object* object) const {
  return object && std::any_of(parts.begin(), parts.end(),
                               [object](const osg::ref_ptr<osg::Object>& part) { return part.get() == object; });
}

long Inspector::onChoreRebuild(FXObject*, FXSelector, void*) {
  build();
  return 1;
}

// The editors are made anew: an object of another class has other
// properties, and made widgets cost less than keeping one of each kind.
void Inspector::build() {
  // Deleting the frame deletes the editors in it. fields holds plain pointers to them, so both
  // lists are cleared before new rows are made.
  delete content;
  content = new FXVerticalFrame(scroller, LAYOUT_FILL_X, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
  rows.clear();
  fields.clear();
  parts.clear();
  if (inspected.valid())
    for (const Part& part : partsOf(*inspected)) {
      // The references in parts keep the objects alive until the next build, so a new object
      // cannot turn up at the address of a shown one and pass for it in sameParts.
      parts.push_back(part.object);
      buildPart(*part.object, part.title);
    }
  for (const Row& row : rows) showRow(row);
  // The window-system side of the widgets can be made here only when the inspector has its own.
  // Before that, id() is 0 and the frame is created along with its parents.
  if (id()) content->create();
  scroller->recalc();
}

void Inspector::buildPart(osg::Object& object, const std::string& title) {
  if (!title.empty()) heading(content, title, FRAME_RAISED);
  const std::vector<ObjectProperty> properties = listProperties(object);
  if (properties.empty()) {
    heading(content, "No further properties", FRAME_NONE);
    return;
  }
  FXMatrix* matrix = NULL;
  std::string owner;
  for (const ObjectProperty& property : properties) {
    // A new group starts where the owner changes from one property to the next, so properties of
    // one owner must follow each other to share a group. The test of matrix covers the first
    // property, even if its owner is an empty string.
    if (!matrix || property.owner != owner) {
      owner = property.owner;
      heading(content, owner, FRAME_GROOVE);
      matrix = groupMatrix(content);
    }
    buildRow(matrix, object, property);
  }
}

// Whether every row still has the editors it was built with: a user value
// or a description added or removed needs a row more or less.
bool Inspector::sameShape() const {
  // property.components was stored when the row was built and is taken as the count of that time.
  // Built with 2 user values and now holding 3, the row no longer fits; a value changed in place
  // keeps the count, and the editors stay.
  for (const Row& row : rows) {
    if (row.property.kind == PropertyKind::UserValues &&
        userValuesOf(*row.object).size() != row.property.components)
      return false;
    if (row.property.kind == PropertyKind::Descriptions &&
        descriptionsOf(*row.object).size() != row.property.components)
      return false;
  }
  return true;
}

// The fields of a row run from its firstField up to the next row's, or to the end for the last
// row. With rows starting at 0, 1 and 6 and 8 fields in total, they are 0, 1 to 5, and 6 to 7. The
// row must be an element of rows itself, since its address is used; a copy would not do.
size_t Inspector::endOf(const Row& row) const {
  return &row == &rows.back() ? fields.size() : (&row + 1)->firstField;
}

FXWindow* Inspector::addField(FXWindow* widget, unsigned int index) {
  // The widget carries its position in fields, read before the push that puts it there; fieldOf
  // reads it back. The field belongs to the last row, so buildRow must have added the row first.
  widget->setUserData(reinterpret_cast<void*>(static_cast<FXuval>(fields.size())));
  fields.push_back(Field{rows.size() - 1, index, widget});
  return widget;
}

// Adds the row, then for each line of it a label and one widget or frame, and registers the
// editors in the order in which showRow and the add handlers look for them. The index given to
// addField says which component, text or value the editor stands for.
void Inspector::buildRow(FXComposite* matrix, osg::Object& object, const ObjectProperty& property) {
  rows.push_back(Row{&object, property, fields.size()});
  const FXuint fieldOptions = TEXTFIELD_NORMAL | LAYOUT_FILL_X | LAYOUT_FILL_COLUMN;
  switch (property.kind) {
    case PropertyKind::Flag:
      rowLabel(matrix, property.name);
      addField(new FXCheckButton(matrix, FXString::null, this, ID_FLAG, CHECKBUTTON_NORMAL | LAYOUT_FILL_COLUMN), 0);
      break;
    case PropertyKind::Choice: {
      rowLabel(matrix, property.name);
      FXListBox* list = new FXListBox(matrix, this, ID_CHOICE, FRAME_SUNKEN | FRAME_THICK | LISTBOX_NORMAL |
                                                                   LAYOUT_FILL_X | LAYOUT_FILL_COLUMN);
      for (const auto& choice : property.choices)
        list->appendItem(choice.first.c_str(), NULL, reinterpret_cast<void*>(static_cast<FXival>(choice.second)));
      // The open list shows between 1 and 8 items: 3 choices give 3, 20 give 8, and an empty list
      // still gives 1.
      list->setNumVisible(std::min(VISIBLE_CHOICES, std::max(1, list->getNumItems())));
      addField(list, 0);
      break;
    }
    case PropertyKind::Numbers:
    case PropertyKind::Color: {
      rowLabel(matrix, property.name);
      FXHorizontalFrame* row = fieldRow(matrix);
      // The swatch has index 0 like the first number field beside it, so showRow tells them apart
      // by widget class.
      if (property.kind == PropertyKind::Color)
        addField(new FXColorWell(row, 0, this, ID_COLOR, COLORWELL_NORMAL | LAYOUT_CENTER_Y | LAYOUT_FIX_WIDTH |
                                                              LAYOUT_FIX_HEIGHT, 0, 0, 24, 16, 0, 0, 0, 0),
                 0);
      for (unsigned int k = 0; k < property.components; ++k)
        addField(new FXTextField(row, NUMBER_COLUMNS, this, ID_NUMBER, TEXTFIELD_NORMAL | LAYOUT_FILL_X), k);
      break;
    }
    case PropertyKind::Ranges:
      // Two components make one range: 4 components give "Range 1" with indices 0 and 1 and "Range
      // 2" with 2 and 3. A last component without a partner gets no row.
      for (unsigned int k = 0; k + 1 < property.components; k += 2) {
        rowLabel(matrix, "Range " + std::to_string(k / 2 + 1));
        FXHorizontalFrame* row = fieldRow(matrix);
        addField(new FXTextField(row, NUMBER_COLUMNS, this, ID_NUMBER, TEXTFIELD_NORMAL | LAYOUT_FILL_X), k);
        addField(new FXTextField(row, NUMBER_COLUMNS, this, ID_NUMBER, TEXTFIELD_NORMAL | LAYOUT_FILL_X), k + 1);
      }
      break;
    case PropertyKind::FileNames:
      for (unsigned int k = 0; k < property.components; ++k) {
        rowLabel(matrix, "File " + std::to_string(k + 1));
        addField(new FXTextField(matrix, NUMBER_COLUMNS, this, ID_TEXT, fieldOptions), k);
      }
      break;
    case PropertyKind::Text:
      rowLabel(matrix, property.name);
      addField(new FXTextField(matrix, NUMBER_COLUMNS, this, ID_TEXT, fieldOptions), 0);
      break;
    case PropertyKind::UserValues:
      buildUserValues(matrix, object);
      break;
    case PropertyKind::Descriptions:
      buildDescriptions(matrix, object);
      break;
    case PropertyKind::ReadOnly:
      rowLabel(matrix, property.name);
      addField(new FXLabel(matrix, FXString::null, NULL, JUSTIFY_LEFT | LAYOUT_FILL_X | LAYOUT_FILL_COLUMN, 0, 0, 0, 0,
                           2, 2, 1, 1),
               0);
      break;
  }
}

// A row per value, its name and what it holds, with a button that
// removes it; then a row that adds one: a name, and a value that is a
// number when it reads as one, else a string. The fields of value k are
// k; the new value's name and value are fields count and count + 1.
void Inspector::buildUserValues(FXComposite* matrix, const osg::Object& object) {
  const std::vector<UserValue> values = userValuesOf(object);
  const unsigned int count = static_cast<unsigned int>(values.size());
  for (unsigned int k = 0; k < count; ++k) {
    rowLabel(matrix, shownPart(values[k].name).text());
    FXHorizontalFrame* row = fieldRow(matrix);
    // The text field and its button share index k and are added as a pair. onCmdAddUserValue
    // counts on two fields per value to find the fields of the new one.
    addField(new FXTextField(row, NUMBER_COLUMNS, this, ID_USER_VALUE, TEXTFIELD_NORMAL | LAYOUT_FILL_X), k);
    addField(new FXButton(row, "Remove\tRemove this user value", NULL, this, ID_REMOVE_USER_VALUE,
                          BUTTON_NORMAL | LAYOUT_CENTER_Y, 0, 0, 0, 0, 4, 4, 0, 0),
             k);
  }
  rowLabel(matrix, "New user value");
  FXHorizontalFrame* row = fieldRow(matrix);
  // With TEXTFIELD_ENTER_ONLY the field sends its command on Return and not when it loses the
  // focus. Otherwise moving from the name to the value would already try to add the value.
  const FXuint addOptions = TEXTFIELD_NORMAL | TEXTFIELD_ENTER_ONLY | LAYOUT_FILL_X;
  addField(new FXTextField(row, NUMBER_COLUMNS, this, ID_ADD_USER_VALUE, addOptions), count);
  addField(new FXTextField(row, NUMBER_COLUMNS, this, ID_ADD_USER_VALUE, addOptions), count + 1);
  addField(new FXButton(row, "Add\tAdd a user value of this name and value", NULL, this, ID_ADD_USER_VALUE,
                        BUTTON_NORMAL | LAYOUT_CENTER_Y, 0, 0, 0, 0, 4, 4, 0, 0),
           count + 2);
}

// A row per description, with a button that removes it; then a row that
// adds one. The fields of description k are k, the first edited as any
// text property's; the new one's text and its
// button are count and count + 1.
void Inspector::buildDescriptions(FXComposite* matrix, const osg::Object& object) {
  const unsigned int count = static_cast<unsigned int>(descriptionsOf(object).size());
  for (unsigned int k = 0; k < count; ++k) {
    rowLabel(matrix, "Description " + std::to_string(k + 1));
    FXHorizontalFrame* row = fieldRow(matrix);
    // Two fields per description, the text before the button, as onCmdAddDescription expects when
    // it computes where the new text is.
    addField(new FXTextField(row, NUMBER_COLUMNS, this, ID_TEXT, TEXTFIELD_NORMAL | LAYOUT_FILL_X), k);
    addField(new FXButton(row, "Remove\tRemove this description", NULL, this, ID_REMOVE_DESCRIPTION,
                          BUTTON_NORMAL | LAYOUT_CENTER_Y, 0, 0, 0, 0, 4, 4, 0, 0),
             k);
  }
  rowLabel(matrix, "New description");
  FXHorizontalFrame* row = fieldRow(matrix);
  addField(new FXTextField(row, NUMBER_COLUMNS, this, ID_ADD_DESCRIPTION,
                           TEXTFIELD_NORMAL | TEXTFIELD_ENTER_ONLY | LAYOUT_FILL_X),
           count);
  addField(new FXButton(row, "Add\tAdd a description of this text", NULL, this, ID_ADD_DESCRIPTION,
                        BUTTON_NORMAL | LAYOUT_CENTER_Y, 0, 0, 0, 0, 4, 4, 0, 0),
           count + 1);
}

// Every editor of the row shows the property's value as it is now.
void Inspector::showRow(const Row& row) {
  // The property is read once for the row, and its fields pick their part of the value by index.
  // Setting a widget passes FALSE for notification, so that showing a value does not come back as
  // an edit. A field whose index lies beyond the value is left as it is.
  const PropertyValue value = readProperty(*row.object, row.property);
  for (size_t k = row.firstField; k < endOf(row); ++k) {
    const Field& field = fields[k];
    switch (row.property.kind) {
      case PropertyKind::Flag:
        static_cast<FXCheckButton*>(field.widget)->setCheck(!value.numbers.empty() && value.numbers[0] != 0, FALSE);
        break;
      case PropertyKind::Choice: {
        FXListBox* list = static_cast<FXListBox*>(field.widget);
        // The value is looked up among the items' data, since the items are not numbered by it.
        const FXival chosen = value.numbers.empty() ? -1 : static_cast<FXival>(value.numbers[0]);
        for (FXint item = 0; item < list->getNumItems(); ++item)
          if (reinterpret_cast<FXival>(list->getItemData(item)) == chosen) list->setCurrentItem(item, FALSE);
        break;
      }
      case PropertyKind::Numbers:
      case PropertyKind::Color:
      case PropertyKind::Ranges:
        // Only the swatch of a Color row passes this cast; the other editors of these three kinds
        // are text fields. The swatch needs the four components together, while a text field needs
        // the one at its index.
        if (FXColorWell* well = dynamic_cast<FXColorWell*>(field.widget)) {
          if (value.numbers.size() == 4)
            well->setRGBA(vec4ToColor(osg::Vec4(value.numbers[0], value.numbers[1], value.numbers[2], value.numbers[3])),
                          FALSE);
        } else if (field.index < value.numbers.size()) {
          static_cast<FXTextField*>(field.widget)
              ->setText(propertyNumberText(row.property, value.numbers[field.index]).c_str(), FALSE);
        }
        break;
      case PropertyKind::FileNames:
      case PropertyKind::Text:
      case PropertyKind::Descriptions:
        // The Remove button has the same index as its text, so the cast is what skips it. The
        // field of a new description has the count as its index and keeps what is being typed.
        if (field.index < value.texts.size() && dynamic_cast<FXTextField*>(field.widget)) showText(static_cast<FXTextField*>(field.widget), value.texts[field.index]);
        break;
      case PropertyKind::UserValues: {
        const std::vector<UserValue> values = decodeUserValues(value);
        FXTextField* text = dynamic_cast<FXTextField*>(field.widget);
        // As with descriptions, the cast skips the Remove buttons and the index test skips the
        // fields of the new value, so a half-typed name survives a refresh.
        if (text && field.index < values.size())
          showText(text, values[field.index].type == UserValueType::String
                             ? values[field.index].text
                             : propertyNumberText(ObjectProperty(), values[field.index].number));
        break;
      }
      case PropertyKind::ReadOnly:
        static_cast<FXLabel*>(field.widget)->setText(value.texts.empty() ? FXString::null : shownPart(value.texts[0]));
        break;
    }
  }
}

const Inspector::Field& Inspector::fieldOf(FXObject* sender) const {
  // Valid for widgets registered by addField since the last build; the reference lasts until the
  // next build clears the list.
  return fields[reinterpret_cast<FXuval>(static_cast<FXWindow*>(sender)->getUserData())];
}

// The step is made only of a value that the property takes and that
// differs from its value now; what the step changes comes back to the
// inspector through the document, which may make the editors anew: the
// row is not looked at again.
void Inspector::apply(const Row& row, const PropertyValue& value) {
  // The row's object may be a part, so the selected object is passed along with it. When no change
  // is made, the row is shown again, which puts the present value back over what was entered.
  if (!SceneEdits(*document).changeProperty(row.object.get(), inspected.get(), row.property.name, value)) showRow(row);
}

// A value entered takes the property's rules first: what they refuse is
// said on the status line, what they take becomes the step.
void Inspector::applyEntered(const Row& row, const PropertyValue& value) {
  const PropertyEntry entry = enterPropertyValue(row.property, value);
  // What is applied is the value the rules return, not the one handed to them.
  if (entry.accepted)
    apply(row, entry.value);
  else
    refuse(row, entry.refusal);
}

// Puts the present value back into the editors, then says why the entry was not taken.
void Inspector::refuse(const Row& row, const std::string& refusal) {
  showRow(row);
  if (status) status->setNormalText(refusal.c_str());
}

long Inspector::onCmdFlag(FXObject* sender, FXSelector, void*) {
  const Row& row = rows[fieldOf(sender).row];
  PropertyValue value;
  value.numbers.push_back(static_cast<FXCheckButton*>(sender)->getCheck() ? 1 : 0);
  applyEntered(row, value);
  return 1;
}

long Inspector::onCmdChoice(FXObject* sender, FXSelector, void* ptr) {
  const Row& row = rows[fieldOf(sender).row];
  FXListBox* list = static_cast<FXListBox*>(sender);
  PropertyValue value;
  // The list box sends the position of the picked item; the item's data gives the value to set.
  // Picking item 2 whose data is 7 enters 7.
  value.numbers.push_back(static_cast<double>(reinterpret_cast<FXival>(list->getItemData(static_cast<FXint>(reinterpret_cast<FXival>(ptr))))));
  applyEntered(row, value);
  return 1;
}

long Inspector::onCmdNumber(FXObject* sender, FXSelector, void*) {
  const Field& field = fieldOf(sender);
  const Row& row = rows[field.row];
  const std::string text = static_cast<FXTextField*>(sender)->getText().text();
  // The whole value is read anew and passed with the index, so the components the user did not
  // touch go into the step as they are now, not as the other fields show them in rounded form.
  const PropertyEntry entry = enterPropertyNumber(row.property, readProperty(*row.object, row.property), field.index, text);
  if (entry.accepted)
    apply(row, entry.value);
  else
    refuse(row, entry.refusal);
  return 1;
}

long Inspector::onCmdText(FXObject* sender, FXSelector, void*) {
  const Field& field = fieldOf(sender);
  const Row& row = rows[field.row];
  const FXString typed = static_cast<FXTextField*>(sender)->getText();
  // The length is passed so that the text is taken whole instead of up to the first zero byte.
  const std::string text(typed.text(), typed.length());
  const PropertyEntry entry = enterPropertyText(row.property, readProperty(*row.object, row.property), field.index, text);
  if (entry.accepted)
    apply(row, entry.value);
  else
    refuse(row, entry.refusal);
  return 1;
}

long Inspector::onCmdColor(FXObject* sender, FXSelector, void* ptr) {
  const Row& row = rows[fieldOf(sender).row];
  // The colour well sends the packed colour itself in the pointer. Its bytes become four
  // components in 0..1, in the order red, green, blue, alpha: a byte of 255 gives 1.
  const osg::Vec4 color = colorToVec4(static_cast<FXColor>(reinterpret_cast<FXuval>(ptr)));
  PropertyValue value;
  for (unsigned int k = 0; k < 4; ++k) value.numbers.push_back(color[k]);
  applyEntered(row, value);
  return 1;
}

// A string takes the text as it is; a number the fields' rules.
long Inspector::onCmdUserValue(FXObject* sender, FXSelector, void*) {
  const Field& field = fieldOf(sender);
  const Row& row = rows[field.row];
  // A user value is edited by taking the full list, changing one entry and writing the list back,
  // because the list is a single property. An index past the present list means the value is gone,
  // and nothing is done.
  std::vector<UserValue> values = userValuesOf(*row.object);
  if (field.index >= values.size()) return 1;
  const FXString typed = static_cast<FXTextField*>(sender)->getText();
  UserValue& value = values[field.index];
  // The type is kept: a string stays a string even when "12" is typed into it, and a number
  // refuses a text that does not read as one.
  if (value.type == UserValueType::String) {
    value.text.assign(typed.text(), typed.length());
  } else {
    const NumberEntry number = enterNumber(typed.text());
    if (!number.accepted) {
      refuse(row, number.refusal);
      return 1;
    }
    value.number = number.value;
  }
  applyEntered(row, encodeUserValues(values));
  return 1;
}

long Inspector::onCmdRemoveUserValue(FXObject* sender, FXSelector, void*) {
  const Field& field = fieldOf(sender);
  const Row& row = rows[field.row];
  std::vector<UserValue> values = userValuesOf(*row.object);
  if (field.index >= values.size()) return 1;
  values.erase(values.begin() + field.index);
  // Taking a value away enters nothing new, so the list goes to apply without the entry rules.
  apply(row, encodeUserValues(values));
  return 1;
}

// Return in either field of the new value adds it, as the button does.
long Inspector::onCmdAddUserValue(FXObject* sender, FXSelector, void*) {
  const Row& row = rows[fieldOf(sender).row];
  std::vector<UserValue> values = userValuesOf(*row.object);
  // Skips the text and button of the existing values: with 3 values and firstField 10, the new
  // name is field 16 and the new value field 17. This holds while the row has as many values as it
  // was built with. The sender cannot be used instead, as it may be the button.
  const size_t first = row.firstField + 2 * values.size();
  const FXString name = static_cast<FXTextField*>(fields[first].widget)->getText();
  const FXString typed = static_cast<FXTextField*>(fields[first + 1].widget)->getText();
  if (name.empty()) {
    if (status) status->setNormalText("A user value needs a name");
    return 1;
  }
  const NumberEntry number = enterNumber(typed.text());
  // Either the number or the text is filled, according to the type. A text that is no number is
  // not refused here, it makes the value a string.
  UserValue value{std::string(name.text(), name.length()), number.accepted ? UserValueType::Double : UserValueType::String,
                  number.accepted ? std::string() : std::string(typed.text(), typed.length()),
                  number.accepted ? number.value : 0};
  values.push_back(value);
  applyEntered(row, encodeUserValues(values));
  return 1;
}

long Inspector::onCmdRemoveDescription(FXObject* sender, FXSelector, void*) {
  const Field& field = fieldOf(sender);
  const Row& row = rows[field.row];
  PropertyValue value = readProperty(*row.object, row.property);
  // The index is checked against the texts read just now, since erasing past the end would be
  // undefined.
  if (field.index >= value.texts.size()) return 1;
  value.texts.erase(value.texts.begin() + field.index);
  apply(row, value);
  return 1;
}

// Return in the new description's field adds it, as the button does.
long Inspector::onCmdAddDescription(FXObject* sender, FXSelector, void*) {
  const Row& row = rows[fieldOf(sender).row];
  PropertyValue value = readProperty(*row.object, row.property);
  // The same count as for user values: with 2 descriptions and firstField 5, the new text is field
  // 9, after two pairs of text and button.
  const FXString typed = static_cast<FXTextField*>(fields[row.firstField + 2 * value.texts.size()].widget)->getText();
  if (typed.empty()) {
    if (status) status->setNormalText("A description needs a text");
    return 1;
  }
  value.texts.push_back(std::string(typed.text(), typed.length()));
  applyEntered(row, value);
  return 1;
}
