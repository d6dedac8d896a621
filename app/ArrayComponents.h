#ifndef ARRAYCOMPONENTS_H
#define ARRAYCOMPONENTS_H

namespace osg {
class Array;
}

/// Whether the array holds integers or floating-point numbers, whose
/// components componentOf reads.
bool holdsNumbers(const osg::Array& array);

/// Component index of an array that holds numbers, counted across its
/// elements (an element has getDataSize() components), widened to double.
double componentOf(const osg::Array& array, unsigned int index);

#endif
