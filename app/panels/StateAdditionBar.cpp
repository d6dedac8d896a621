/*
 * Puts new render state on the object the panel shows, and gives its selected texture another
 * image. The handlers ask the panel for its owner or texture when a command arrives, so the bar
 * holds no selection of its own; they then build a StateAddition or read an image and hand it to
 * SceneEdits. A refusal comes back as text, either from additionRefusal before the edit or from
 * addState during it, and goes through tell to the status line. The SEL_UPDATE handlers grey out
 * commands that have nothing to act on.
 */
#include "panels/StateAdditionBar.h"
#include "document/SceneDocument.h"
#include "editing/NewState.h"
#include "editing/SceneEdits.h"
#include "panels/StatePanel.h"
#include "panels/UniformDialog.h"
#include "problems/ProblemFix.h"

#include <osg/Texture>

using namespace FX;

// The two FXMAPFUNCS rows cover ranges of ids, so they rely on the order of the enum: a new plain
// entry belongs between ID_ADD_MATERIAL and ID_ADD_ALPHA_TEST, and ID_ADD_UNIFORM has to stay the
// last of the Add ids for the update range to reach them.
FXDEFMAP(StateAdditionBar) StateAdditionBarMap[] = {
  FXMAPFUNCS(SEL_COMMAND, StateAdditionBar::ID_ADD_MATERIAL, StateAdditionBar::ID_ADD_ALPHA_TEST,
             StateAdditionBar::onCmdAdd),
  FXMAPFUNC(SEL_COMMAND, StateAdditionBar::ID_ADD_TEXTURE, StateAdditionBar::onCmdAddTexture),
  FXMAPFUNC(SEL_COMMAND, StateAdditionBar::ID_ADD_UNIFORM, StateAdditionBar::onCmdAddUniform),
  FXMAPFUNCS(SEL_UPDATE, StateAdditionBar::ID_ADD_MATERIAL, StateAdditionBar::ID_ADD_UNIFORM,
             StateAdditionBar::onUpdAdd),
  FXMAPFUNC(SEL_COMMAND, StateAdditionBar::ID_IMAGE, StateAdditionBar::onCmdImage),
  FXMAPFUNC(SEL_UPDATE, StateAdditionBar::ID_IMAGE, StateAdditionBar::onUpdImage),
};

FXIMPLEMENT(StateAdditionBar, FXHorizontalFrame, StateAdditionBarMap, ARRAYNUMBER(StateAdditionBarMap))

namespace {

// What each plain entry of Add puts in, and the step's name.
struct PlainAddition {
  FXSelector id;
  const char* action;
  StateAddition (*make)();
};

// An id within the plain range that has no row here would do nothing when chosen, as onCmdAdd
// finds its work by searching this table.
const PlainAddition PLAIN_ADDITIONS[] = {
    {StateAdditionBar::ID_ADD_MATERIAL, "Add Material", newMaterial},
    {StateAdditionBar::ID_ADD_BLEND_FUNCTION, "Add Blend Function", newBlendFunction},
    {StateAdditionBar::ID_ADD_POLYGON_MODE, "Add Polygon Mode", newPolygonMode},
    {StateAdditionBar::ID_ADD_ALPHA_TEST, "Add Alpha Test", newAlphaTest},
};

// A texture counts as missing its image when it has none, when the first is NULL, or when the
// first is there but holds no pixels. Only image 0 is looked at, the same one that onCmdImage
// replaces.
bool isMissing(const osg::Texture& texture) {
  const osg::Image* image = texture.getNumImages() > 0 ? texture.getImage(0) : NULL;
  return !image || !image->data();
}

}

StateAdditionBar::StateAdditionBar() : panel(NULL), document(NULL), status(NULL), menu(NULL) {}

StateAdditionBar::StateAdditionBar(StatePanel* panel, SceneDocument* document)
    : FXHorizontalFrame(panel, LAYOUT_FILL_X | PACK_UNIFORM_WIDTH, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0), panel(panel),
      document(document), status(NULL) {
  menu = new FXMenuPane(this);
  // FOX splits a menu command's text at the tabs into label, accelerator and help; the doubled tab
  // leaves the accelerator empty, so that the last part is taken as help.
  const struct {
    const char* text;
    FXSelector  id;
  } entries[] = {
      {"Material\t\tA material with the library's defaults", ID_ADD_MATERIAL},
      {"Texture...\t\tA 2D texture on unit 0 from an image file", ID_ADD_TEXTURE},
      {"Blend Function\t\tBlending by the source's alpha, turned on", ID_ADD_BLEND_FUNCTION},
      {"Polygon Mode\t\tBoth faces drawn as lines", ID_ADD_POLYGON_MODE},
      {"Alpha Test\t\tOnly what is more than half opaque is drawn, turned on", ID_ADD_ALPHA_TEST},
      {"Uniform...\t\tA uniform of a name and a type, its value zero", ID_ADD_UNIFORM},
  };
  for (const auto& entry : entries) new FXMenuCommand(menu, entry.text, NULL, this, entry.id);
  new FXMenuButton(this, "Add\tAdd to this object's own state", NULL, menu,
                   MENUBUTTON_DOWN | MENUBUTTON_ATTACH_LEFT | FRAME_RAISED | FRAME_THICK | JUSTIFY_NORMAL |
                       ICON_AFTER_TEXT | LAYOUT_FILL_X,
                   0, 0, 0, 0, 2, 2, 1, 1);
  new FXButton(this, "Image...\tGive the selected texture another image file, or find its missing one", NULL, this,
               ID_IMAGE, BUTTON_NORMAL | LAYOUT_FILL_X, 0, 0, 0, 0, 2, 2, 1, 1);
}

StateAdditionBar::~StateAdditionBar() {
  delete menu;
}

// The text becomes the line's normal message, so it stays until another one replaces it.
void StateAdditionBar::tell(const FXString& text) {
  if (status) status->setNormalText(text);
}

// Reads the owner without a check, so the caller must know that there is one. An owner without a
// state set passes NULL on to additionRefusal.
bool StateAdditionBar::refuses(const StateAddition& addition) {
  const std::string refusal = additionRefusal(panel->getOwner()->getStateSet(), addition);
  if (!refusal.empty()) tell(refusal.c_str());
  return !refusal.empty();
}

// Needs no call to refuses first: addState returns false and fills in the reason when it turns the
// addition down.
void StateAdditionBar::add(const StateAddition& addition, const char* action) {
  std::string refusal;
  if (!SceneEdits(*document).addState(panel->getOwner(), addition, action, refusal)) tell(refusal.c_str());
}

long StateAdditionBar::onCmdAdd(FXObject*, FXSelector sel, void*) {
  if (!panel->getOwner()) return 1;
  for (const PlainAddition& plain : PLAIN_ADDITIONS)
    if (plain.id == FXSELID(sel)) add(plain.make(), plain.action);
  return 1;
}

// Unit 0 is asked about before the file is: a file chosen for nothing is
// wasted work.
long StateAdditionBar::onCmdAddTexture(FXObject*, FXSelector, void*) {
  // The texture without an image serves only to put the question. The owner is tested first, since
  // refuses would follow a NULL one.
  if (!panel->getOwner() || refuses(newTexture(NULL))) return 1;
  osg::ref_ptr<osg::Image> image = chooseImage("Add a Texture");
  if (image.valid()) add(newTexture(image.get()), "Add Texture");
  return 1;
}

long StateAdditionBar::onCmdAddUniform(FXObject*, FXSelector, void*) {
  // The reference keeps the node alive while the dialog runs its own event loop, as the callback
  // below reads its state set.
  osg::ref_ptr<osg::Node> owner = panel->getOwner();
  if (!owner.valid()) return 1;
  // The callback gives the dialog the reason why a name and kind cannot be added, or an empty
  // string when they can.
  UniformDialog dialog(this, [&owner](const std::string& name, UniformKind kind) {
    return additionRefusal(owner->getStateSet(), newUniform(name, kind));
  });
  if (dialog.execute(PLACEMENT_OWNER)) add(newUniform(dialog.getName(), dialog.getKind()), "Add Uniform");
  return 1;
}

long StateAdditionBar::onUpdAdd(FXObject* sender, FXSelector, void*) {
  // FOX repeats SEL_UPDATE as the interface goes idle, so the entries follow a change of the shown
  // object without being told of it.
  sender->handle(this, FXSEL(SEL_COMMAND, panel->getOwner() ? ID_ENABLE : ID_DISABLE), NULL);
  return 1;
}

long StateAdditionBar::onCmdImage(FXObject*, FXSelector, void*) {
  osg::ref_ptr<osg::Texture> texture = panel->currentOwnTexture();
  if (!texture.valid()) return 1;
  // Settled before the file dialog opens, so that its title and the name of the step agree.
  const bool missing = isMissing(*texture);
  osg::ref_ptr<osg::Image> image = chooseImage(missing ? "Find the Image" : "Replace the Image");
  if (image.valid())
    SceneEdits(*document).replaceImage(panel->getOwner(), texture.get(), 0, image.get(),
                                       missing ? "Find Image" : "Replace Image");
  return 1;
}

long StateAdditionBar::onUpdImage(FXObject* sender, FXSelector, void*) {
  sender->handle(this, FXSEL(SEL_COMMAND, panel->currentOwnTexture() ? ID_ENABLE : ID_DISABLE), NULL);
  return 1;
}

// The image of a file the user chooses, read and named as a missing one
// that the user found: from the folder the scene names its files from.
// NULL when the user chose none, or the file holds no image, which the
// user is told.
osg::ref_ptr<osg::Image> StateAdditionBar::chooseImage(const char* title) {
  FXFileDialog dialog(this, title);
  dialog.setSelectMode(SELECTFILE_EXISTING);
  // Without such a folder the dialog keeps the directory it starts with.
  if (!document->getNamesFolder().empty()) dialog.setDirectory(document->getNamesFolder().c_str());
  if (!dialog.execute(PLACEMENT_OWNER)) return NULL;
  osg::ref_ptr<osg::Image> image = readFoundImage(dialog.getFilename().text(), document->getNamesFolder());
  if (!image.valid())
    FXMessageBox::error(this, MBOX_OK, "Image Error", "The file [%s] holds no image that can be read.  ",
                        dialog.getFilename().text());
  return image;
}
