#ifndef UNDRAWNPRIMITIVES_H
#define UNDRAWNPRIMITIVES_H

#include <osg/Geometry>
#include <osg/UserDataContainer>
#include <osg/ref_ptr>
#include <string>
#include <vector>

/// Keeps aside the primitive sets that reach past their geometry's arrays,
/// as a file has them whose old index arrays the library dropped on
/// reading: drawn, bounded or picked, they would read past the arrays.
/// They wait in a stand-in among the geometry's user objects, which travels
/// and is copied with the geometry, and come back for the time a file is
/// written, so that the file keeps what was read.
class UndrawnPrimitives {
public:
  /// Take the primitive sets at those places (in ascending order) out of
  /// the geometry's list and keep them aside.
  static void setAside(osg::Geometry& geometry, const std::vector<unsigned int>& places);

  /// The primitive sets that the geometry keeps aside, in the order read.
  static std::vector<const osg::PrimitiveSet*> keptAside(const osg::Geometry& geometry);

  /// What keeps the geometry's sets aside, NULL when it keeps none.
  static osg::Object* keeperOf(const osg::Geometry& geometry);

  /// Have the geometry keep aside what keeper (from keeperOf) holds, or,
  /// with NULL, nothing: its sets aside are dropped, and a save writes only
  /// those it draws.
  static void keepAside(osg::Geometry& geometry, osg::Object* keeper);

  /// What the user is told of that many geometries drawn without some of
  /// their primitive sets.
  static std::string warning(std::size_t geometries);

  /// For the life of this object every geometry below the scene holds its
  /// primitive sets as read, each at its place (an edit since then to the
  /// drawn ones is kept), and no stand-in; then it is as before.
  class Restored {
    struct Held {
      osg::ref_ptr<osg::Geometry>          geometry;
      osg::Geometry::PrimitiveSetList      drawn;      // its list while the stand-in held the rest
      osg::ref_ptr<osg::Object>            standIn;
      osg::ref_ptr<osg::UserDataContainer> container;  // taken off whole when it held only the stand-in
    };
    std::vector<Held> held;
  public:
    explicit Restored(osg::Node& scene);
    ~Restored();
  private:
    Restored(const Restored&);
    Restored& operator=(const Restored&);
  };
};

#endif
