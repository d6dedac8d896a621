/*
 * Makes up the names the viewport list shows for views that have none of their own.
 */
#include "views/ViewportNames.h"

using namespace FX;

std::vector<FXString> listedViewNames(const std::vector<std::string>& viewNames) {
  std::vector<FXString> listed;
  // Views named "", "A", "" are listed as Main View, A, View 1.
  FXint unnamed = 0;
  for (const std::string& name : viewNames) {
    if (!name.empty())
      listed.push_back(name.c_str());
    else if (listed.empty())
      listed.push_back("Main View");
    else
      listed.push_back(FXStringFormat("View %d", ++unnamed));
  }
  return listed;
}

FXString addedViewName(FXint listedItems) {
  return FXStringFormat("View %d", listedItems);
}
