/*
 * Turns editing requests into commands for the document's history. A method first drops a request
 * that would change nothing, where it checks for that, then hands takeStep a maker that builds the
 * command with the document's writer. Makers of edits already shown build the command first and
 * write the new value after it, because the command must still find the old value. Edits of
 * several places go into one SequenceCommand, whose steps run as they are added, since the indices
 * of each step hold only for the scene the step before it left. Factories that may decline go
 * through take.
 */
#include "editing/SceneEdits.h"
#include "document/SceneDocument.h"
#include "editing/AddStateCommand.h"
#include "editing/ClipboardScene.h"
#include "editing/ColorCommand.h"
#include "editing/DeleteCommand.h"
#include "editing/GroupCommand.h"
#include "editing/ImageCommand.h"
#include "editing/InsertCommand.h"
#include "editing/MaterialCommand.h"
#include "editing/ModeCommand.h"
#include "editing/PropertyCommand.h"
#include "editing/RenameCommand.h"
#include "editing/ReparentCommand.h"
#include "editing/SceneCopy.h"
#include "editing/SequenceCommand.h"
#include "editing/SingleUserCommand.h"
#include "editing/StateRemovalCommand.h"
#include "editing/SwitchChildCommand.h"
#include "editing/TextureUnitCommand.h"
#include "editing/TransformCommand.h"
#include "editing/VertexCommand.h"
#include "editing/ViewLayoutCommand.h"

#include <osg/Camera>
#include <osg/Light>
#include <osg/Material>
#include <osg/MatrixTransform>
#include <osg/Switch>
#include <algorithm>

namespace {

// How the history takes a step: an edit made in a widget or on the canvas
// is on screen already, and what the widget shows is written as the step is
// made; the history does the work of any other step as it takes it.
const bool SHOWN_ALREADY = false;
const bool DONE_BY_HISTORY = true;

bool isTranslation(TransformField field) {
  return field == TransformField::TranslationX || field == TransformField::TranslationY ||
         field == TransformField::TranslationZ;
}

// Later places first, so that taking a child out or putting one in
// leaves the places still to come as they were; a place named twice once.
std::vector<ChildPlace> latestFirst(std::vector<ChildPlace> places) {
  // Places 1, 4 and 2 of one parent come out as 4, 2, 1. Taking out 4 leaves 2 and 1 where they
  // are, whereas taking out 1 first would shift the others to 3 and 1. Places of different parents
  // may mix, as an index counts only within its own parent.
  std::stable_sort(places.begin(), places.end(),
                   [](const ChildPlace& a, const ChildPlace& b) { return a.index > b.index; });
  places.erase(std::unique(places.begin(), places.end(),
                           [](const ChildPlace& a, const ChildPlace& b) {
                             return a.parent == b.parent && a.index == b.index;
                           }),
               places.end());
  return places;
}

// A step made for the scene as it is and done at once, so that the next
// one is made for the scene it leaves.
template <class Step>
void doAndAppend(SequenceCommand& sequence, Step* step) {
  // The step must not be NULL: callers pass freshly made commands, not the result of a factory
  // that may decline.
  step->redo();
  sequence.append(step);
}

bool isScale(TransformField field) {
  return field == TransformField::ScaleX || field == TransformField::ScaleY || field == TransformField::ScaleZ;
}

// A position-attitude transform changes only the part the field belongs
// to, so that a move leaves the attitude's quaternion as it was; a matrix
// is composed anew.
TransformValue editedTransformValue(const osg::Transform& transform, TransformField field,
                                    const TransformParts& parts) {
  // Starting from the present value keeps the parts that the field does not touch.
  TransformValue value = transformValueOf(transform);
  if (transform.asMatrixTransform()) {
    value.matrix = composeMatrix(parts);
  } else if (isTranslation(field)) {
    value.position = parts.translation;
  } else if (isScale(field)) {
    value.scale = parts.scale;
  } else {
    // Whatever is neither a translation nor a scale field counts as rotation, so a new kind of
    // field would land here unless it gets its own branch.
    value.attitude = rotationOf(parts);
  }
  return value;
}

}

void SceneEdits::rename(osg::Object* object, const std::string& name) {
  document.takeStep(
      [&](SceneWriter& writer) {
        // The command is given only the new name, so it has to be made while the object still
        // carries the old one.
        RenameCommand* command = new RenameCommand(&writer, object, name);
        writer.writeName(object, name);
        return command;
      },
      SHOWN_ALREADY);
}

void SceneEdits::editVertices(osg::Geometry* geometry, unsigned int firstRow, const std::vector<osg::Vec3>& values) {
  VertexRows rows;
  rows.array = VertexArrayName{VertexArrayName::POSITIONS, 0};
  rows.firstRow = firstRow;
  // The rows travel as raw bytes, 12 for each osg::Vec3 of three floats: two vertices make 24
  // bytes. The positions array therefore has to hold elements of that same layout.
  const unsigned char* bytes = reinterpret_cast<const unsigned char*>(values.data());
  rows.bytes.assign(bytes, bytes + values.size() * sizeof(osg::Vec3));
  editVertexRows(geometry, {rows});
}

// As for a transform, the step of an animated geometry goes back to the
// rows that a save wrote before it, where the array a save writes is of
// the same type and holds them.
void SceneEdits::editVertexRows(osg::Geometry* geometry, const std::vector<VertexRows>& values) {
  document.takeStep(
      [&](SceneWriter& writer) {
        std::vector<VertexRows> before;
        std::vector<osg::Array::Type> liveTypes;
        for (const VertexRows& rows : values) {
          // The array is used without a check, so each run must name an array that the geometry
          // has. The rows as they are now serve as the old values unless a saved version replaces
          // them below.
          const osg::Array& live = *vertexArrayOf(*geometry, rows.array);
          before.push_back(VertexRows::of(live, rows.array, rows.firstRow, rows.count(live.getElementSize())));
          liveTypes.push_back(live.getType());
        }
        // The arrays are looked up again inside this call, because the geometry may hold other
        // arrays while it is put as a save writes it. The types noted above tell whether such an
        // array can stand in for the live one.
        writer.readAsSaved([&] {
          for (size_t i = 0; i < before.size(); ++i) {
            VertexRows& rows = before[i];
            const osg::Array* saved = vertexArrayOf(*geometry, rows.array);
            // The saved array must reach to the end of the run: from row 10 with 12 bytes a row
            // and 24 bytes of values, it needs at least 10 * 12 + 24 = 144 bytes. Otherwise the
            // live rows stay as the old values.
            if (saved && saved->getType() == liveTypes[i] &&
                saved->getTotalDataSize() >= rows.firstRow * saved->getElementSize() + rows.bytes.size())
              rows = VertexRows::of(*saved, rows.array, rows.firstRow, rows.count(saved->getElementSize()));
          }
        });
        // All runs share one command, so a single undo puts every one of them back.
        VertexCommand* command = new VertexCommand(&writer, geometry, before, values);
        for (const VertexRows& rows : values) writer.writeVertexRows(geometry, rows);
        return command;
      },
      SHOWN_ALREADY);
}

void SceneEdits::moveChild(osg::Node* child, osg::Group* oldParent, osg::Group* newParent) {
  document.takeStep([&](SceneWriter& writer) { return ReparentCommand::moving(&writer, child, oldParent, newParent); },
                    DONE_BY_HISTORY);
}

void SceneEdits::reroot(osg::Group* newRoot) {
  // The root is read before the step is made, as the command needs it as the node to go below
  // newRoot.
  osg::Node* oldRoot = document.getRoot();
  document.takeStep(
      [&](SceneWriter& writer) { return ReparentCommand::rerooting(&writer, oldRoot, newRoot); }, DONE_BY_HISTORY);
}

// An animated transform's step goes back to the value that a save wrote
// before it, not to the one the animation had just played.
void SceneEdits::editTransform(osg::Transform* transform, TransformField field, const TransformParts& parts) {
  // Worked out before readAsSaved, from the transform as it stands now, so that the parts the
  // field leaves alone are those on screen and not the saved ones.
  const TransformValue after = editedTransformValue(*transform, field, parts);
  document.takeStep(
      [&](SceneWriter& writer) {
        TransformCommand* command = NULL;
        // The constructor gets only the new value and takes the old one from the transform, so it
        // has to run inside readAsSaved. The new value is written after that call, when the saved
        // state no longer stands in.
        writer.readAsSaved([&] { command = new TransformCommand(&writer, transform, after); });
        writer.writeTransform(transform, after);
        return command;
      },
      SHOWN_ALREADY);
}

void SceneEdits::switchChild(osg::Switch* switchNode, unsigned int index, bool on) {
  // Past this check the old value is known to be the opposite of on.
  if (switchNode->getValue(index) == on) return;
  document.takeStep(
      [&](SceneWriter& writer) {
        SwitchChildCommand* command = new SwitchChildCommand(&writer, switchNode, index, on);
        writer.writeSwitchValue(switchNode, index, on);
        return command;
      },
      SHOWN_ALREADY);
}

// A state set made for the edit holds the value before it joins the scene.
void SceneEdits::changeMode(osg::Node* owner, int unit, osg::StateAttribute::GLMode mode, const ModeValue& value) {
  osg::StateSet* held = owner->getStateSet();
  // A node without a state set inherits every mode. Asking for inherit there ends at the check
  // below, so no empty state set is made.
  const ModeValue before = held ? modeValueOf(*held, unit, mode) : ModeValue::inherit();
  if (value == before) return;
  document.takeStep(
      [&](SceneWriter& writer) {
        osg::ref_ptr<osg::StateSet> stateSet = held ? held : new osg::StateSet;
        // The command is told by !held whether the state set is new, as undoing then means taking
        // the whole set away and not just one mode.
        ModeCommand* command = new ModeCommand(&writer, owner, stateSet.get(), !held, unit, mode, before, value);
        if (held) {
          writer.writeMode(owner, stateSet.get(), unit, mode, value);
        } else {
          // Written straight into the set, which no node holds yet; the writer then has a single
          // change to tell of, the set joining its owner.
          writeModeValue(*stateSet, unit, mode, value);
          writer.writeStateSet(owner, stateSet.get());
        }
        return command;
      },
      SHOWN_ALREADY);
}

void SceneEdits::changeMaterial(osg::Node* owner, osg::Material* material, const MaterialValue& value) {
  // Compares the material itself, not the owner's state: the material may be shared, and owner
  // only says where it was edited.
  if (value == MaterialValue::of(*material)) return;
  document.takeStep(
      [&](SceneWriter& writer) {
        MaterialCommand* command = new MaterialCommand(&writer, owner, material, value);
        writer.writeMaterial(owner, material, value);
        return command;
      },
      SHOWN_ALREADY);
}

void SceneEdits::removeTextureUnit(osg::Node* owner, unsigned int unit) {
  // The state set has to exist before its unit can be looked at, hence the order of the two tests.
  if (!owner->getStateSet() || textureUnitOf(*owner->getStateSet(), unit).empty()) return;
  document.takeStep(
      [&](SceneWriter& writer) {
        // Made before the unit is emptied, since it is given no contents and has to find them in
        // the owner's state set.
        TextureUnitCommand* command = new TextureUnitCommand(&writer, owner, unit);
        writer.writeTextureUnit(owner, owner->getStateSet(), unit, TextureUnit());
        return command;
      },
      SHOWN_ALREADY);
}

void SceneEdits::removeState(osg::Node* owner) {
  if (!owner->getStateSet()) return;
  document.takeStep(
      [&](SceneWriter& writer) {
        // Made while the owner still has its state set; after the write below there would be
        // nothing left to keep for undo.
        StateRemovalCommand* command = new StateRemovalCommand(&writer, owner);
        writer.writeStateSet(owner, NULL);
        return command;
      },
      SHOWN_ALREADY);
}

bool SceneEdits::addState(osg::Node* owner, const StateAddition& addition, const char* action,
                          std::string& refusal) {
  // The factory fills refusal and returns no command when it declines, which take turns into
  // false.
  return take([&](SceneWriter& writer) { return AddStateCommand::add(&writer, action, owner, addition, refusal); });
}

void SceneEdits::replaceImage(osg::Node* owner, osg::Texture* texture, unsigned int index, osg::Image* image,
                              const char* action) {
  // The result of take is dropped: the same image again makes no step, and the caller is not told.
  take([&](SceneWriter& writer) { return ImageCommand::replace(&writer, owner, texture, index, image, action); });
}

void SceneEdits::deleteChild(const ChildPlace& place) {
  document.takeStep([&](SceneWriter& writer) { return new DeleteCommand(&writer, place); }, DONE_BY_HISTORY);
}

void SceneEdits::deleteAll(const std::vector<ChildPlace>& places, const std::vector<PrimitiveSetPlace>& primitiveSets) {
  std::vector<PrimitiveSetPlace> sets = primitiveSets;
  // Sorted by geometry and, within one, by falling index, so that equal entries lie side by side
  // for unique and a removal never shifts a set still to come. Sets 1, 3 and 1 of one geometry
  // become 3, 1. The order of the geometries among themselves does not matter.
  std::sort(sets.begin(), sets.end(), [](const PrimitiveSetPlace& a, const PrimitiveSetPlace& b) {
    return a.geometry != b.geometry ? a.geometry < b.geometry : a.index > b.index;
  });
  sets.erase(std::unique(sets.begin(), sets.end(),
                         [](const PrimitiveSetPlace& a, const PrimitiveSetPlace& b) {
                           return a.geometry == b.geometry && a.index == b.index;
                         }),
             sets.end());
  const std::vector<ChildPlace> children = latestFirst(places);
  document.takeStep(
      [&](SceneWriter& writer) {
        // The builder copies this pointer, as the parameter writer ends with the maker. It refers
        // to sets and children, locals of this method, so it has to run before takeStep returns.
        SceneWriter* to = &writer;
        return new SequenceCommand("Delete", [&, to](SequenceCommand& sequence) {
          for (const PrimitiveSetPlace& set : sets)
            doAndAppend(sequence, new DeleteCommand(to, set.geometry.get(), set.index));
          for (const ChildPlace& place : children) doAndAppend(sequence, new DeleteCommand(to, place));
        });
      },
      DONE_BY_HISTORY);
}

// Each copy is of its original as a save writes it, as for one.
void SceneEdits::duplicateAll(const std::vector<ChildPlace>& places) {
  const std::vector<ChildPlace> originals = latestFirst(places);
  document.takeStep(
      [&](SceneWriter& writer) {
        SceneWriter* to = &writer;
        return new SequenceCommand("Duplicate", [&, to](SequenceCommand& sequence) {
          for (const ChildPlace& place : originals) {
            osg::ref_ptr<osg::Node> copy;
            to->readAsSaved([&] { copy = independentCopy(*place.parent->getChild(place.index)); });
            to->rememberAsRead(*copy);
            // With places 1 and 3 of one parent, the copy of 3 goes in at 4 first and the copy of
            // 1 at 2 after it. In the other order, the first copy would push the child at 3 to 4,
            // and index 3 would name another child.
            const ChildPlace after{place.parent, place.index + 1, place.slot};
            doAndAppend(sequence, new InsertCommand(to, "Duplicate", after, copy.get()));
          }
        });
      },
      DONE_BY_HISTORY);
}

// The wrapper takes the first node's place, which leaves every other place
// as it was; the others leave theirs later ones first and go into the
// wrapper in their own order.
void SceneEdits::groupAll(const std::vector<ChildPlace>& places, osg::Group* wrapper, const char* action) {
  std::vector<osg::ref_ptr<osg::Node>> moved;
  // Collected before any step runs, while the indices still fit, and held by reference so that the
  // nodes outlive leaving their parents. The loop starts at 1 because the first node goes in with
  // the wrapper; places must have at least one entry.
  for (size_t i = 1; i < places.size(); ++i) moved.push_back(places[i].parent->getChild(places[i].index));
  const std::vector<ChildPlace> others = latestFirst(std::vector<ChildPlace>(places.begin() + 1, places.end()));
  document.takeStep(
      [&](SceneWriter& writer) {
        SceneWriter* to = &writer;
        return new SequenceCommand(action, [&, to](SequenceCommand& sequence) {
          doAndAppend(sequence, new GroupCommand(to, action, places.front(), wrapper));
          // These removals come after the wrapper took its place, which is an exchange of one
          // child for another and so shifts no index.
          for (const ChildPlace& place : others) doAndAppend(sequence, new DeleteCommand(to, place));
          for (size_t i = 0; i < moved.size(); ++i) {
            // Index 0 in the wrapper belongs to the first node. For places 2, 5 and 3 of one
            // parent, the wrapper goes to 2, the children at 5 and then 3 leave, and the node from
            // 5 enters the wrapper at 1, the one from 3 at 2.
            const ChildPlace inside{wrapper, static_cast<unsigned int>(i + 1), ChildSlot()};
            doAndAppend(sequence, new InsertCommand(to, action, inside, moved[i].get()));
          }
        });
      },
      DONE_BY_HISTORY);
}

void SceneEdits::deletePrimitiveSet(osg::Geometry* geometry, unsigned int index) {
  document.takeStep([&](SceneWriter& writer) { return new DeleteCommand(&writer, geometry, index); }, DONE_BY_HISTORY);
}

// The copy is of the original as a save writes it, and the views play it
// from there as they play the original.
osg::Node* SceneEdits::duplicateChild(const ChildPlace& place) {
  osg::ref_ptr<osg::Node> copy;
  document.takeStep(
      [&](SceneWriter& writer) {
        // The copying has to finish inside this call, as the original has its saved values only
        // that long.
        writer.readAsSaved([&] { copy = independentCopy(*place.parent->getChild(place.index)); });
        writer.rememberAsRead(*copy);
        const ChildPlace after{place.parent, place.index + 1, place.slot};
        return new InsertCommand(&writer, "Duplicate", after, copy.get());
      },
      DONE_BY_HISTORY);
  // The returned pointer owns nothing: the local reference ends here, so the copy lives on only
  // through the references that the step and the scene hold.
  return copy.get();
}

osg::Node* SceneEdits::makeSingleUser(const ChildPlace& place) {
  osg::ref_ptr<osg::Node> copy;
  document.takeStep(
      [&](SceneWriter& writer) {
        writer.readAsSaved([&] { copy = independentCopy(*place.parent->getChild(place.index)); });
        writer.rememberAsRead(*copy);
        // Unlike a duplicate, the copy goes to the place itself and not to index + 1, so the
        // siblings keep their positions.
        return new SingleUserCommand(&writer, place, copy.get());
      },
      DONE_BY_HISTORY);
  return copy.get();
}

void SceneEdits::groupChild(const ChildPlace& place, osg::Group* wrapper, const char* action) {
  document.takeStep([&](SceneWriter& writer) { return new GroupCommand(&writer, action, place, wrapper); },
                    DONE_BY_HISTORY);
}

void SceneEdits::groupRoot(osg::Group* wrapper, const char* action) {
  // The root has no parent and so no ChildPlace; the command gets the wrapper alone.
  document.takeStep([&](SceneWriter& writer) { return new GroupCommand(&writer, action, wrapper); }, DONE_BY_HISTORY);
}

bool SceneEdits::importScene(const FX::FXString& path, osg::Group* parent, FX::FXWindow* owner,
                             std::vector<std::string>& warnings, const char* action) {
  osg::ref_ptr<osg::Node> scene = document.readImport(path, owner, warnings);
  if (!scene.valid()) return false;
  // One file can yield several nodes. A single one makes a plain insert step, several make a
  // sequence, so either way one undo takes back the whole import.
  const std::vector<osg::ref_ptr<osg::Node> > scenes = takePastedNodes(*scene);
  if (scenes.size() == 1)
    addImported(parent, scenes.front().get(), action);
  else
    addAllImported(parent, scenes, action);
  return true;
}

// The imported scene gets what the parent gives any child added to it: on
// below a switch, the library's range in a LOD.
void SceneEdits::addImported(osg::Group* parent, osg::Node* scene, const char* action) {
  const ChildPlace end{parent, parent->getNumChildren(), ChildSlot()};
  document.takeStep([&](SceneWriter& writer) { return new InsertCommand(&writer, action, end, scene); },
                    DONE_BY_HISTORY);
}

void SceneEdits::addAllImported(osg::Group* parent, const std::vector<osg::ref_ptr<osg::Node> >& scenes,
                                const char* action) {
  // Read once, before the first insert. Each insert adds one child, so end + i is the end of the
  // list at its turn: with 3 children and two scenes, the places are 3 and 4.
  const unsigned int end = parent->getNumChildren();
  document.takeStep(
      [&](SceneWriter& writer) {
        SceneWriter* to = &writer;
        return new SequenceCommand(action, [&, to](SequenceCommand& sequence) {
          for (size_t i = 0; i < scenes.size(); ++i) {
            const ChildPlace place{parent, end + static_cast<unsigned int>(i), ChildSlot()};
            doAndAppend(sequence, new InsertCommand(to, action, place, scenes[i].get()));
          }
        });
      },
      DONE_BY_HISTORY);
}

void SceneEdits::recordViewChange(const ViewLayout& before, const char* action) {
  // The caller must have captured before ahead of the change, because here the canvas already
  // shows the result.
  const ViewLayout after = captureViewLayout(document.getCanvas());
  if (after == before) return;
  document.takeStep([&](SceneWriter& writer) { return new ViewLayoutCommand(&writer, action, before, after); },
                    SHOWN_ALREADY);
}

void SceneEdits::changeBackground(osg::Camera* camera, const osg::Vec4& color) {
  // An exact comparison of all four components, so a change in alpha alone still makes a step.
  if (color == camera->getClearColor()) return;
  document.takeStep([&](SceneWriter& writer) { return new ColorCommand(&writer, camera, color); }, DONE_BY_HISTORY);
}

void SceneEdits::changeAmbient(osg::Light* light, const osg::Vec4& color) {
  if (color == light->getAmbient()) return;
  document.takeStep([&](SceneWriter& writer) { return new ColorCommand(&writer, light, color); }, DONE_BY_HISTORY);
}

bool SceneEdits::changeProperty(osg::Object* object, osg::Object* shown, const std::string& name,
                                const PropertyValue& value) {
  return take([&](SceneWriter& writer) { return PropertyCommand::make(&writer, object, shown, name, value); });
}

// The maker writes and makes no step: the drag's step comes at its end.
void SceneEdits::dragTransform(osg::Transform* transform, const TransformValue& value) {
  document.takeStep(
      [&](SceneWriter& writer) -> EditCommand* {
        writer.writeTransform(transform, value);
        return NULL;
      },
      SHOWN_ALREADY);
}

bool SceneEdits::take(const std::function<EditCommand*(SceneWriter& writer)>& make) {
  // Stays false unless the maker runs and returns a command. The maker writes to it by reference,
  // which is fine only because takeStep calls it before returning.
  bool taken = false;
  document.takeStep(
      [&](SceneWriter& writer) {
        EditCommand* command = make(writer);
        taken = command != NULL;
        return command;
      },
      DONE_BY_HISTORY);
  return taken;
}
