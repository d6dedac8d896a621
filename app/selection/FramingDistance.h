#ifndef FRAMINGDISTANCE_H
#define FRAMINGDISTANCE_H

/// How far from a sphere's centre a perspective camera stands for the
/// sphere to fill most of its view: the sphere touches the nearer pair of
/// the view's edges, with a small margin. The field of view is vertical, in
/// degrees; the aspect is width over height.
double framingDistance(double radius, double fovyDegrees, double aspect);

#endif
