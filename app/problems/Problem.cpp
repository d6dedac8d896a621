/*
 * Answers fixed questions about a kind of problem: how severe it is, and whether and under what
 * name it can be mended. The switches name the kinds one by one and have no default, so that a
 * compiler can warn when a new kind is added but not placed.
 */
#include "problems/Problem.h"

Problem::Severity Problem::severityOf(Kind kind) {
  switch (kind) {
    case MISSING_IMAGE:
    case UNDRAWN_PRIMITIVES:
    case SHORT_ARRAY:
    case NOT_A_NUMBER:
      return ERROR;
    case UNLIT_NORMALS:
    case ZERO_SCALE:
    case UNNORMALIZED_SCALE:
    case BONE_OUTSIDE_SKELETON:
    case FAR_LARGER:
    case HIDDEN_MATERIAL_COLOR:
      return WARNING;
    case DEGENERATE_TRIANGLES:
    case IMAGE_LOADED_TWICE:
    case NO_PRIMITIVES:
    case EMPTY_GROUP:
    case UNSHARED_STATE:
    case KINDS:
      break;
  }
  return NOTE;
}

const char* Problem::severityName(Severity severity) {
  switch (severity) {
    case ERROR:
      return "Error";
    case WARNING:
      return "Warning";
    case NOTE:
      break;
  }
  return "Note";
}

// A name here enables the Fix button, so a kind that gets one also needs a case in fixOf, or a way
// of its own as MISSING_IMAGE has.
const char* Problem::fixName(Kind kind) {
  switch (kind) {
    case MISSING_IMAGE:
      return "Find the Image...";
    case UNDRAWN_PRIMITIVES:
      return "Drop the Primitive Sets";
    case UNLIT_NORMALS:
      return "Generate Normals";
    case EMPTY_GROUP:
      return "Remove the Group";
    case UNSHARED_STATE:
      return "Share the State Set";
    case SHORT_ARRAY:
    case NOT_A_NUMBER:
    case ZERO_SCALE:
    case UNNORMALIZED_SCALE:
    case BONE_OUTSIDE_SKELETON:
    case FAR_LARGER:
    case HIDDEN_MATERIAL_COLOR:
    case DEGENERATE_TRIANGLES:
    case NO_PRIMITIVES:
    case IMAGE_LOADED_TWICE:
    case KINDS:
      break;
  }
  return NULL;
}
