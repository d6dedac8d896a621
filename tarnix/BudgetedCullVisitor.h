#ifndef TARNIX_BUDGETEDCULLVISITOR_H
#define TARNIX_BUDGETEDCULLVISITOR_H

#include "DrawBudget.h"
#include <osg/ref_ptr>
#include <osgUtil/CullVisitor>

namespace tarnix {

/// A cull visitor that hands a view's drawables to the draw only while the
/// shared budget allows, and then stops going down the scene. Each child of
/// the camera (the scene, an overlay such as a selection box) starts a
/// count of its own, so what is drawn over the scene never goes missing.
class BudgetedCullVisitor : public osgUtil::CullVisitor {
private:
  osg::ref_ptr<DrawBudget> budget;
  unsigned int drawn;  // drawables handed to the draw below the current child of the camera
public:
  META_NodeVisitor(tarnix, BudgetedCullVisitor)

  explicit BudgetedCullVisitor(DrawBudget* budget);
  BudgetedCullVisitor(const BudgetedCullVisitor& other);

  virtual osgUtil::CullVisitor* clone() const { return new BudgetedCullVisitor(*this); }
  using osgUtil::CullVisitor::clone;

  virtual void reset();

  virtual void apply(osg::Node& node);
  virtual void apply(osg::Group& node);
  virtual void apply(osg::Transform& node);
  virtual void apply(osg::Switch& node);
  virtual void apply(osg::LOD& node);
  virtual void apply(osg::Geode& node);
  virtual void apply(osg::Drawable& drawable);
  using osgUtil::CullVisitor::apply;
private:
  bool mayGoOn();
};

}

#endif
