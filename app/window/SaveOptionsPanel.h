#ifndef SAVEOPTIONSPANEL_H
#define SAVEOPTIONSPANEL_H

#include <fx.h>
#include <string>
#include <vector>

#include "document/SaveOptions.h"

/// The questions of a save dialog about how the chosen format is written
/// (where the images go, whether the file is compressed), below its list
/// of files. They follow the format of the name typed, or of the pattern
/// chosen, and start with the answers last given for that format; every
/// later write of the format is made with them too. A format whose writer
/// has nothing to ask shows no question.
class SaveOptionsPanel : public FX::FXHorizontalFrame {
  FXDECLARE(SaveOptionsPanel)
private:
  FX::FXFileDialog*           dialog;      // the dialog whose chosen format the questions are about
  FX::FXSettings*             settings;    // where the answers are kept, per format
  std::string                 extension;   // the format asked about now, "" before the first
  SaveOptions                 questions;   // what its writer lets the user choose
  std::vector<FX::FXListBox*> answers;     // one list of choices per question
protected:
  SaveOptionsPanel();
private:
  SaveOptionsPanel(const SaveOptionsPanel&);
  SaveOptionsPanel& operator=(const SaveOptionsPanel&);
  void askAbout(const std::string& format);
  std::vector<int> chosen() const;
public:
  long onUpdFormat(FX::FXObject*, FX::FXSelector, void*);
public:
  enum { ID_FORMAT = FX::FXHorizontalFrame::ID_LAST, ID_LAST };
public:
  /// The questions, in the dialog above its buttons; the answers are kept
  /// in the settings.
  SaveOptionsPanel(FX::FXFileDialog* dialog, FX::FXSettings& settings);

  /// The writer's options that the answers make for the format shown now.
  std::string optionString() const;

  /// Keep the answers for the format of target, the file the dialog chose.
  void remember(const FX::FXString& target);

  /// The writer's options last chosen for files like path; "" for none.
  static std::string rememberedFor(FX::FXSettings& settings, const FX::FXString& path);
};

#endif
