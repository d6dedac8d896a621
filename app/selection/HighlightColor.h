#ifndef HIGHLIGHTCOLOR_H
#define HIGHLIGHTCOLOR_H

#include <osg/Vec4>

/// The colour in which a view marks the selected object: of a few vivid
/// colours, the one farthest from the view's clear colour (yellow on the
/// default dark blue).
osg::Vec4 highlightColorFor(const osg::Vec4& clearColor);

#endif
