/*
 * Checks appliedState(), which takes a path of nodes, root first, and reports for each mode,
 * attribute, uniform and render bin the value that holds at the path's end and the node or view
 * part that decides it. Each case sets state on a fresh Path and compares the entries, turned into
 * text, with expected lines. In the two table tests, modes and attributes outside texture units
 * are also compared with what osg::State ends up with after the same state sets are pushed.
 * Texture units, uniforms and render bins have only the expected lines to check them.
 */
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <osg/Geode>
#include <osg/Geometry>
#include <osg/Material>
#include <osg/State>
#include <osg/Texture2D>
#include <osg/Uniform>

#include "TextLines.h"
#include "panels/AppliedState.h"

namespace {

using osg::StateAttribute;
// ON is a bit and OFF is its absence, so OFF | OVERRIDE carries only the override bit and still
// means "off".
const unsigned int ON = StateAttribute::ON;
const unsigned int OFF = StateAttribute::OFF;
const unsigned int OVERRIDE = StateAttribute::OVERRIDE;
const unsigned int PROTECTED = StateAttribute::PROTECTED;

// Root / Middle / Leaf (a geode) / Shape (its geometry), each with a state set.
struct Path {
  osg::ref_ptr<osg::Group> root, middle;
  osg::ref_ptr<osg::Geode> leaf;
  osg::ref_ptr<osg::Geometry> shape;

  // The names matter, since lines() and the expected texts identify a node by name. No state set
  // is made here: a case creates one only on the levels it touches, so the walk also meets nodes
  // that have none.
  Path() : root(new osg::Group), middle(new osg::Group), leaf(new osg::Geode), shape(new osg::Geometry) {
    root->setName("Root");
    middle->setName("Middle");
    leaf->setName("Leaf");
    shape->setName("Shape");
    root->addChild(middle.get());
    middle->addChild(leaf.get());
    leaf->addDrawable(shape.get());
  }

  // Root first, because a later node is the one that inherits or replaces. The pointers are valid
  // only as long as this Path lives.
  std::vector<const osg::Node*> nodes() const { return {root.get(), middle.get(), leaf.get(), shape.get()}; }
};

// The name tells which of two materials won. Callers pass get() of the returned temporary, which
// lives until the call ends, by which time the state set holds its own reference.
osg::ref_ptr<osg::Material> material(const char* name) {
  osg::ref_ptr<osg::Material> made = new osg::Material;
  made->setName(name);
  return made;
}

// An applied entry as "title <- origin"; a mode's title is followed by its
// value, an attribute's by the name of the attribute object, to tell which
// one won.
std::vector<std::string> lines(const std::vector<AppliedStateEntry>& applied) {
  // The order of the entries is kept, so a comparison checks the order as well as the content.
  std::vector<std::string> result;
  for (const AppliedStateEntry& entry : applied) {
    std::string text = entry.entry.title;
    if (entry.entry.kind == StateEntryKind::Mode) text += " " + entry.entry.brief;
    // An attribute without a name leaves empty brackets, as the textures in the expected lines do.
    // Uniforms and render bins get their title alone.
    if (entry.entry.kind == StateEntryKind::Attribute) text += " (" + entry.entry.object->getName() + ")";
    // The origin is dereferenced for each entry, so this serves lists made from the scene's nodes
    // alone; the test with view defaults prints the source text instead.
    result.push_back(text + " <- " + entry.origin->getName());
  }
  return result;
}

// The view's attributes have no names; their class tells them apart.
std::string nameOf(const osg::Object& attribute) {
  // Both result lists must go through this function, or the same attribute would read differently
  // on the two sides.
  return attribute.getName().empty() ? attribute.className() : attribute.getName();
}

// The modes and attributes that the library's own state stack ends with
// for the same state sets, as "mode value" and "attribute name" lines.
std::vector<std::string> libraryResult(const Path& path, const ViewDefaults& view = ViewDefaults()) {
  // The push order sets the precedence: the camera lies at the bottom, then the headlight, then
  // the path from root to leaf, each able to replace what came before unless an override forbids
  // it.
  osg::ref_ptr<osg::State> state = new osg::State;
  if (view.camera.valid()) state->pushStateSet(view.camera.get());
  if (view.headlight.valid()) state->pushStateSet(view.headlight.get());
  for (const osg::Node* node : path.nodes())
    if (node->getStateSet()) state->pushStateSet(node->getStateSet());
  // The capture takes the value on top of each mode and attribute stack, which is the outcome of
  // all the pushes.
  osg::ref_ptr<osg::StateSet> captured = new osg::StateSet;
  state->captureCurrentState(*captured);
  std::vector<std::string> result;
  // Only these three bits are compared, so an entry's value must hold no others. With ON |
  // OVERRIDE the line ends in 3.
  for (const auto& mode : captured->getModeList())
    result.push_back(std::to_string(mode.first) + " " + std::to_string(mode.second & (ON | OVERRIDE | PROTECTED)));
  for (const auto& attribute : captured->getAttributeList()) result.push_back(nameOf(*attribute.second.first));
  return result;
}

// Brings our entries to the form of libraryResult(), which reads only the lists outside texture
// units. Entries with a unit of 0 or more are therefore left out, as are uniforms and render bins.
std::vector<std::string> ourResult(const std::vector<AppliedStateEntry>& applied) {
  std::vector<std::string> result;
  for (const AppliedStateEntry& entry : applied) {
    if (entry.entry.kind == StateEntryKind::Mode && entry.entry.unit < 0)
      result.push_back(std::to_string(entry.entry.mode) + " " + std::to_string(entry.entry.value));
    if (entry.entry.kind == StateEntryKind::Attribute && entry.entry.unit < 0)
      result.push_back(nameOf(*entry.entry.object));
  }
  return result;
}

}

// The rule under test: a value lower in the path replaces the one above, unless the upper one has
// OVERRIDE and the lower one lacks PROTECTED.
TEST(AppliedState, FollowsInheritOverrideAndProtectedDownThePath) {
  const struct Case {
    const char* name;
    std::function<void(Path&)> setUp;
    std::vector<std::string> applied;
  } cases[] = {
      {"nothing set", [](Path&) {}, {}},
      {"inherited from the top",
       [](Path& p) { p.root->getOrCreateStateSet()->setMode(GL_LIGHTING, OFF); },
       {"GL_LIGHTING off <- Root"}},
      {"replaced below",
       [](Path& p) {
         p.root->getOrCreateStateSet()->setMode(GL_LIGHTING, OFF);
         p.shape->getOrCreateStateSet()->setMode(GL_LIGHTING, ON);
       },
       {"GL_LIGHTING on <- Shape"}},
      {"override keeps the value above",
       [](Path& p) {
         p.root->getOrCreateStateSet()->setMode(GL_LIGHTING, OFF | OVERRIDE);
         p.middle->getOrCreateStateSet()->setMode(GL_LIGHTING, ON);
         // An override of its own does not help Shape. Only PROTECTED gets past Root's override,
         // so Root's "off" stays in force.
         p.shape->getOrCreateStateSet()->setMode(GL_LIGHTING, ON | OVERRIDE);
       },
       {"GL_LIGHTING off override <- Root"}},
      {"protected beats an override above",
       [](Path& p) {
         p.root->getOrCreateStateSet()->setMode(GL_LIGHTING, OFF | OVERRIDE);
         p.leaf->getOrCreateStateSet()->setMode(GL_LIGHTING, ON | PROTECTED);
       },
       {"GL_LIGHTING on protected <- Leaf"}},
      {"a protected override holds against what comes below",
       [](Path& p) {
         // The two flags work in opposite directions: PROTECTED shields Middle from what lies
         // above, OVERRIDE imposes its value on what lies below. Shape's plain OFF therefore
         // loses.
         p.middle->getOrCreateStateSet()->setMode(GL_LIGHTING, ON | OVERRIDE | PROTECTED);
         p.shape->getOrCreateStateSet()->setMode(GL_LIGHTING, OFF);
       },
       {"GL_LIGHTING on override protected <- Middle"}},
      {"attributes, texture units and uniforms follow the same rule",
       [](Path& p) {
         osg::StateSet* top = p.root->getOrCreateStateSet();
         top->setAttribute(material("top").get(), OVERRIDE);
         // Set without its mode, so unit 0 gives an attribute line but no GL_TEXTURE_2D line. Unit
         // 1 below gets both. The two textures do not compete, as each unit is decided apart.
         top->setTextureAttribute(0, new osg::Texture2D);
         top->addUniform(new osg::Uniform("tint", 1.0f));
         osg::StateSet* below = p.shape->getOrCreateStateSet();
         below->setAttribute(material("below").get());
         below->setTextureAttributeAndModes(1, new osg::Texture2D, ON);
         // Root's "tint" has no override, so the lower uniform wins; its own flag only shows in
         // the title.
         below->addUniform(new osg::Uniform("tint", 2.0f), OVERRIDE);
       },
       {"Unit 1 GL_TEXTURE_2D on <- Shape", "osg::Material override (top) <- Root", "Unit 0 osg::Texture2D () <- Root",
        "Unit 1 osg::Texture2D () <- Shape", "Uniform tint override <- Shape"}},
      {"an override of the render bin holds unless protected",
       [](Path& p) {
         p.root->getOrCreateStateSet()->setRenderBinDetails(5, "RenderBin", osg::StateSet::OVERRIDE_RENDERBIN_DETAILS);
         // The hint would ask for bin 10, but without protection it cannot displace Root's
         // overriding bin 5.
         p.middle->getOrCreateStateSet()->setRenderingHint(osg::StateSet::TRANSPARENT_BIN);
       },
       {"Render bin 5 RenderBin override <- Root"}},
      {"a protected render bin",
       [](Path& p) {
         p.root->getOrCreateStateSet()->setRenderBinDetails(5, "RenderBin", osg::StateSet::OVERRIDE_RENDERBIN_DETAILS);
         p.leaf->getOrCreateStateSet()->setRenderBinDetails(10, "DepthSortedBin",
                                                            osg::StateSet::PROTECTED_RENDERBIN_DETAILS);
       },
       {"Render bin 10 DepthSortedBin protected <- Leaf"}},
      {"a bin without a name is not used",
       [](Path& p) {
         // The hint itself chooses bin 10 and "DepthSortedBin", which is where the expected line
         // gets them.
         p.root->getOrCreateStateSet()->setRenderingHint(osg::StateSet::TRANSPARENT_BIN);
         p.shape->getOrCreateStateSet()->setRenderBinDetails(3, "");
       },
       {"Render bin 10 DepthSortedBin <- Root"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Path path;
    c.setUp(path);
    const std::vector<AppliedStateEntry> applied = appliedState(path.nodes());
    EXPECT_EQ(joined(lines(applied)), joined(c.applied));
    // A second opinion from the library, unsorted, so here the order of modes and attributes must
    // agree with it too.
    EXPECT_EQ(joined(ourResult(applied)), joined(libraryResult(path)));
  }
}

// A value set all the way down still shows the ancestor that decides it.
TEST(AppliedState, NamesTheAncestorForEachEntryApart) {
  Path path;
  path.root->getOrCreateStateSet()->setMode(GL_BLEND, ON | OVERRIDE);
  path.root->getOrCreateStateSet()->setMode(GL_LIGHTING, ON);
  path.middle->getOrCreateStateSet()->setMode(GL_BLEND, OFF);
  path.middle->getOrCreateStateSet()->setMode(GL_LIGHTING, OFF);
  path.leaf->getOrCreateStateSet()->setMode(GL_CULL_FACE, ON);
  // The lines stand in rising GL number, 0x0B44, 0x0B50 and 0x0BE2, and not in the order in which
  // the modes were set above.
  const std::vector<std::string> expected = {"GL_CULL_FACE on <- Leaf", "GL_LIGHTING off <- Middle",
                                             "GL_BLEND on override <- Root"};
  EXPECT_EQ(joined(lines(appliedState(path.nodes()))), joined(expected));
  // A path that ends higher up sees only what lies above its end.
  const std::vector<std::string> atTop = {"GL_LIGHTING on <- Root", "GL_BLEND on override <- Root"};
  EXPECT_EQ(joined(lines(appliedState({path.root.get()}))), joined(atTop));
}

// What the views add comes after the scene's own entries and only where
// the scene does not decide; each source is a path, its last names when deep.
TEST(AppliedState, AddsWhatTheViewGivesAndNamesEachSourceByItsPath) {
  // What a new view gives when the scene sets nothing. Sources are mixed because modes come first
  // and then attributes, whichever of camera and headlight supplies them.
  const std::vector<std::string> viewRows = {
      "GL_LIGHTING on <- the view's headlight", "GL_DEPTH_TEST on <- the view's camera (global defaults)",
      "GL_BLEND off <- the view's camera (global defaults)", "GL_LIGHT0 on <- the view's headlight",
      "osg::Material <- the view's camera (global defaults)", "osg::Light <- the view's headlight",
      "osg::LightModel <- the view's camera (global defaults)", "osg::BlendFunc <- the view's camera (global defaults)"};
  const auto viewRowsBut = [&viewRows](const std::vector<std::string>& titles) {
    std::vector<std::string> rows;
    for (const std::string& row : viewRows)
      if (std::none_of(titles.begin(), titles.end(), [&row](const std::string& t) { return row.find(t + " ") == 0; }))
        rows.push_back(row);
    return rows;
  };
  const auto then = [](std::vector<std::string> rows, const std::vector<std::string>& more) {
    rows.insert(rows.end(), more.begin(), more.end());
    return rows;
  };
  const struct Case {
    const char* name;
    std::function<void(Path&, osg::StateSet& camera)> setUp;
    std::vector<std::string> applied;
  } cases[] = {
      {"a scene without state shows the view's defaults and headlight", [](Path&, osg::StateSet&) {}, viewRows},
      {"the scene's own lighting replaces the headlight's, by its path",
       [](Path& p, osg::StateSet&) { p.middle->getOrCreateStateSet()->setMode(GL_LIGHTING, OFF); },
       then({"GL_LIGHTING off <- Root / Middle"}, viewRowsBut({"GL_LIGHTING"}))},
      {"a deep source shows its last names",
       [](Path& p, osg::StateSet&) {
         // Shape's path has four names, so it is cut to the last three behind "..."; Leaf's path
         // has three and is shown whole.
         p.shape->getOrCreateStateSet()->setMode(GL_BLEND, ON);
         p.leaf->getOrCreateStateSet()->setAttribute(material("leaf").get());
       },
       then({"GL_BLEND on <- ... / Middle / Leaf / Shape", "osg::Material <- Root / Middle / Leaf"},
            viewRowsBut({"GL_BLEND", "osg::Material"}))},
      {"an override of the view holds against the scene unless protected",
       [](Path& p, osg::StateSet& camera) {
         // The camera counts as lying above Root, so the flags work across that border as well:
         // the depth test keeps the camera's "off", while Root's protected blending wins and moves
         // to the front as a scene entry.
         camera.setMode(GL_DEPTH_TEST, OFF | OVERRIDE);
         camera.setMode(GL_BLEND, ON | OVERRIDE);
         p.root->getOrCreateStateSet()->setMode(GL_DEPTH_TEST, ON);
         p.root->getOrCreateStateSet()->setMode(GL_BLEND, OFF | PROTECTED);
       },
       {"GL_BLEND off protected <- Root", "GL_LIGHTING on <- the view's headlight",
        "GL_DEPTH_TEST off override <- the view's camera (global defaults)", "GL_LIGHT0 on <- the view's headlight",
        "osg::Material <- the view's camera (global defaults)", "osg::Light <- the view's headlight",
        "osg::LightModel <- the view's camera (global defaults)", "osg::BlendFunc <- the view's camera (global defaults)"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Path path;
    ViewDefaults view = ViewDefaults::ofNewView();
    // The case changes a copy, leaving the state set that ofNewView() handed out as it was. The
    // copy is shallow and shares the attribute objects, which is enough because the cases set only
    // modes on the camera.
    osg::ref_ptr<osg::StateSet> camera = new osg::StateSet(*view.camera);
    view.camera = camera;
    c.setUp(path, *camera);
    const std::vector<AppliedStateEntry> applied = appliedState(path.nodes(), view);
    std::vector<std::string> rows;
    for (const AppliedStateEntry& entry : applied) {
      std::string text = entry.entry.title;
      if (entry.entry.kind == StateEntryKind::Mode) text += " " + entry.entry.brief;
      rows.push_back(text + " <- " + entry.source);
    }
    EXPECT_EQ(joined(rows), joined(c.applied));
    // The scene's entries come first; the library keeps one order for all.
    std::vector<std::string> ours = ourResult(applied), library = libraryResult(path, view);
    std::sort(ours.begin(), ours.end());
    std::sort(library.begin(), library.end());
    EXPECT_EQ(joined(ours), joined(library));
  }
}
