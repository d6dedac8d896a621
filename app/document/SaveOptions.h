#ifndef SAVEOPTIONS_H
#define SAVEOPTIONS_H

#include <map>
#include <string>
#include <vector>

/// What a user can choose about how a format's writer writes a scene, as
/// far as it matters to users: where the images go, and whether a binary
/// file is compressed. The writer plug-in says which options it knows; the
/// first choice of each is no option at all, so that the default writes
/// what the writer writes by itself.
struct SaveOptions {
  /// One question, with its choices.
  struct Question {
    std::string              label;     // "Images:", "Compression:"
    std::vector<std::string> choices;   // the choices' names, the writer's own default first
    std::vector<std::string> words;     // the option word of each choice, "" for the first
  };

  std::vector<Question> questions;   // in the order they are shown

  /// The word of images written beside the file. It is the library's own,
  /// but the library writes them by their names from the working folder,
  /// over any file there: the save writes them itself and gives the writer
  /// another word (see SafeSceneWriter).
  static const char* const IMAGES_BESIDE;

  /// The questions for files of the extension, from the option names that
  /// its writer describes (the keys of ReaderWriter::supportedOptions()).
  static SaveOptions forFormat(const std::string& extension, const std::map<std::string, std::string>& supported);

  /// The option string of the chosen choices, one index per question; an
  /// index out of range is the first choice.
  std::string optionString(const std::vector<int>& chosen) const;

  /// The choices that an option string makes, one index per question.
  std::vector<int> choicesOf(const std::string& optionString) const;
};

#endif
