#include "BudgetedCullVisitor.h"

namespace tarnix {

BudgetedCullVisitor::BudgetedCullVisitor(DrawBudget* budget) : budget(budget), drawn(0) {}

BudgetedCullVisitor::BudgetedCullVisitor(const BudgetedCullVisitor& other)
    : osg::Object(other), osgUtil::CullVisitor(other), budget(other.budget), drawn(0) {}

void BudgetedCullVisitor::reset() {
  osgUtil::CullVisitor::reset();
  drawn = 0;
}

// The camera's children are the only nodes on a path of one.
bool BudgetedCullVisitor::mayGoOn() {
  if (getNodePath().size() <= 1) {
    drawn = 0;
    return true;
  }
  return budget->allows(drawn);
}

void BudgetedCullVisitor::apply(osg::Node& node) {
  if (mayGoOn()) osgUtil::CullVisitor::apply(node);
}

void BudgetedCullVisitor::apply(osg::Group& node) {
  if (mayGoOn()) osgUtil::CullVisitor::apply(node);
}

void BudgetedCullVisitor::apply(osg::Transform& node) {
  if (mayGoOn()) osgUtil::CullVisitor::apply(node);
}

void BudgetedCullVisitor::apply(osg::Switch& node) {
  if (mayGoOn()) osgUtil::CullVisitor::apply(node);
}

void BudgetedCullVisitor::apply(osg::LOD& node) {
  if (mayGoOn()) osgUtil::CullVisitor::apply(node);
}

void BudgetedCullVisitor::apply(osg::Geode& node) {
  if (mayGoOn()) osgUtil::CullVisitor::apply(node);
}

// Only a drawable that reaches the draw counts: one outside the view, or
// too small to see, costs next to nothing.
void BudgetedCullVisitor::apply(osg::Drawable& drawable) {
  if (!mayGoOn()) return;
  const unsigned int leavesBefore = _traversalOrderNumber;
  osgUtil::CullVisitor::apply(drawable);
  if (_traversalOrderNumber != leavesBefore) budget->drew(++drawn);
}

}
