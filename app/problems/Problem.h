#ifndef PROBLEM_H
#define PROBLEM_H

#include <osg/Node>
#include <osg/ref_ptr>
#include <string>

/// One thing wrong with the scene's data that the check found: what kind
/// it is, the object it is found on (a node or a drawable, which the tree
/// shows), the part of it that is wrong where that is another object (a
/// texture, a state set) and what the user is told.
struct Problem {
  enum Kind {
    MISSING_IMAGE,          // a texture names an image file that was not found
    UNDRAWN_PRIMITIVES,     // primitive sets reach past the vertex arrays and are not drawn
    SHORT_ARRAY,            // an array holds fewer values than its binding needs
    NOT_A_NUMBER,           // vertices, normals or a transform's values are NaN or infinite
    UNLIT_NORMALS,          // a lit geometry has no normals and is drawn dark
    ZERO_SCALE,             // a transform scales by zero: what is below it is drawn flat or not at all
    UNNORMALIZED_SCALE,     // a transform scales lit geometry whose normals nothing makes unit length again
    BONE_OUTSIDE_SKELETON,  // a bone that no skeleton above it animates
    FAR_LARGER,             // a geometry whose bounds dwarf the rest of the scene
    HIDDEN_MATERIAL_COLOR,  // vertex colours take the place of the material's colour
    DEGENERATE_TRIANGLES,   // triangles without area, which draw nothing
    NO_PRIMITIVES,          // a geometry that draws nothing
    EMPTY_GROUP,            // a group or geode without children
    UNSHARED_STATE,         // a state set equal to another that is not shared with it
    IMAGE_LOADED_TWICE,     // one image file held by two images
    KINDS
  };

  enum Severity { ERROR, WARNING, NOTE };

  Kind                      kind;
  osg::ref_ptr<osg::Node>   object;  // what the problem is found on, as the tree shows it
  osg::ref_ptr<osg::Object> part;    // MISSING_IMAGE, IMAGE_LOADED_TWICE: the texture;
                                     // UNSHARED_STATE: the state set to share
  unsigned int              index;   // MISSING_IMAGE: the texture's image
  std::string               text;    // what is wrong, in the user's words

  Problem(Kind kind, osg::Node* object, const std::string& text, osg::Object* part = NULL, unsigned int index = 0)
      : kind(kind), object(object), part(part), index(index), text(text) {}

  /// How much a problem of the kind matters.
  static Severity severityOf(Kind kind);

  /// "Error", "Warning" or "Note".
  static const char* severityName(Severity severity);

  /// The name of the fix of a kind ("Generate Normals"), or NULL when the
  /// editor has none.
  static const char* fixName(Kind kind);
};

#endif
