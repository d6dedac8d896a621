#include "window/SaveOptionsPanel.h"
#include "document/DocumentNames.h"

#include <osgDB/Registry>

using namespace FX;

FXDEFMAP(SaveOptionsPanel) SaveOptionsPanelMap[] = {
  FXMAPFUNC(SEL_UPDATE, SaveOptionsPanel::ID_FORMAT, SaveOptionsPanel::onUpdFormat),
};

FXIMPLEMENT(SaveOptionsPanel, FXHorizontalFrame, SaveOptionsPanelMap, ARRAYNUMBER(SaveOptionsPanelMap))

namespace {

const char* const OPTIONS_SECTION = "SAVE OPTIONS";

std::string formatOf(const FXString& path) {
  return FXPath::extension(path).lower().text();
}

SaveOptions questionsFor(const std::string& format) {
  osgDB::ReaderWriter* writer = format.empty() ? NULL : osgDB::Registry::instance()->getReaderWriterForExtension(format);
  return writer ? SaveOptions::forFormat(format, writer->supportedOptions()) : SaveOptions();
}

// A name without an extension has no format, and no entry.
std::string answersFor(FXSettings& settings, const std::string& format) {
  return format.empty() ? std::string() : settings.readStringEntry(OPTIONS_SECTION, format.c_str(), "");
}

}

SaveOptionsPanel::SaveOptionsPanel() : dialog(NULL), settings(NULL) {}

// The panel goes before the dialog's file list, which fills whatever room
// is left to it: at the bottom, above the dialog's buttons.
SaveOptionsPanel::SaveOptionsPanel(FXFileDialog* dialog, FXSettings& settings)
    : FXHorizontalFrame(dialog, LAYOUT_SIDE_BOTTOM | LAYOUT_FILL_X, 0, 0, 0, 0, 8, 8, 0, 4, 8, 0),
      dialog(dialog), settings(&settings) {
  reparent(dialog, dialog->getFirst());
  setTarget(this);
  setSelector(ID_FORMAT);
}

// The format is that of the name as it would be saved: one typed without
// an extension gets the pattern's.
long SaveOptionsPanel::onUpdFormat(FXObject*, FXSelector, void*) {
  const std::string format = formatOf(saveAsFileName(dialog->getFilename(), dialog->getPattern()));
  if (format != extension) askAbout(format);
  return 1;
}

void SaveOptionsPanel::askAbout(const std::string& format) {
  extension = format;
  questions = questionsFor(format);
  answers.clear();
  while (getFirst()) delete getFirst();
  const std::vector<int> answered = questions.choicesOf(answersFor(*settings, format));
  for (size_t k = 0; k < questions.questions.size(); ++k) {
    const SaveOptions::Question& question = questions.questions[k];
    new FXLabel(this, question.label.c_str(), NULL, LAYOUT_CENTER_Y);
    FXListBox* choices = new FXListBox(this, NULL, 0, LISTBOX_NORMAL | FRAME_SUNKEN | FRAME_THICK | LAYOUT_CENTER_Y);
    for (const std::string& choice : question.choices) choices->appendItem(choice.c_str());
    choices->setNumVisible(choices->getNumItems());
    choices->setCurrentItem(answered[k]);
    answers.push_back(choices);
  }
  if (id()) create();
  recalc();
}

std::vector<int> SaveOptionsPanel::chosen() const {
  std::vector<int> indices;
  for (const FXListBox* choices : answers) indices.push_back(choices->getCurrentItem());
  return indices;
}

std::string SaveOptionsPanel::optionString() const {
  return questions.optionString(chosen());
}

// The answers shown are those for the format of the file chosen: the
// dialog asks about the name as it stands when accepted.
void SaveOptionsPanel::remember(const FXString& target) {
  const std::string format = formatOf(target);
  if (format != extension) askAbout(format);
  if (questions.questions.empty()) return;
  settings->writeStringEntry(OPTIONS_SECTION, format.c_str(), optionString().c_str());
}

std::string SaveOptionsPanel::rememberedFor(FXSettings& settings, const FXString& path) {
  const std::string format = formatOf(path);
  const SaveOptions questions = questionsFor(format);
  return questions.optionString(questions.choicesOf(answersFor(settings, format)));
}
