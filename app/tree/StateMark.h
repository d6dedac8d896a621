#ifndef STATEMARK_H
#define STATEMARK_H

namespace FX {
class FXApp;
class FXIcon;
}

namespace osg {
class Object;
}

/// What a row's mark says about the render state its own object carries, so
/// that a user can find where textures and materials are set: a texture
/// (whatever else the state holds), else a material, else any other mode,
/// attribute, uniform or bin. An object without a state set, or with an empty
/// one, which changes nothing, is not marked.
enum StateMark { NO_STATE_MARK, OTHER_STATE_MARK, MATERIAL_MARK, TEXTURE_MARK };

/// The mark of a node's or a drawable's own state set; other objects have none.
StateMark stateMarkOf(const osg::Object& object);

/// A small icon for the mark, owned by the caller; NULL for NO_STATE_MARK.
FX::FXIcon* makeStateMarkIcon(FX::FXApp* app, StateMark mark);

#endif
