#include "document/SaveOptions.h"

#include <sstream>

const char* const SaveOptions::IMAGES_BESIDE = "WriteImageHint=WriteOut";

namespace {

// The library's native formats say how images go into the stream.
const char* const IMAGE_HINT = "WriteImageHint=<hint>";
const char* const COMPRESSOR = "Compressor=<name>";
// The older binary format has words of its own.
const char* const IVE_COMPRESSED = "compressed";
const char* const IVE_NO_TEXTURES = "noTexturesInIVEFile";
const char* const IVE_IMAGE_FILES = "includeImageFileInIVEFile";

bool offers(const std::map<std::string, std::string>& supported, const char* option) {
  return supported.find(option) != supported.end();
}

// Image files go inside only the binary stream: the text formats keep just
// their names.
SaveOptions::Question imageQuestion(bool binary) {
  SaveOptions::Question question{
      "Images:",
      {"As the writer decides", "Referenced by file name", "Written beside the file", "Embedded as pixels"},
      {"", "WriteImageHint=UseExternal", SaveOptions::IMAGES_BESIDE, "WriteImageHint=IncludeData"}};
  if (binary) {
    question.choices.push_back("Embedded as image files");
    question.words.push_back("WriteImageHint=IncludeFile");
  }
  return question;
}

// The older text format names every image by its file and knows no word
// for where they go: only the save's own companions are its to offer.
SaveOptions::Question namedImageQuestion() {
  return SaveOptions::Question{"Images:", {"Referenced by file name", "Written beside the file"}, {"", SaveOptions::IMAGES_BESIDE}};
}

SaveOptions::Question iveImageQuestion() {
  return SaveOptions::Question{"Images:",
                               {"Embedded as pixels", "Referenced by file name", "Embedded as image files"},
                               {"", IVE_NO_TEXTURES, IVE_IMAGE_FILES}};
}

SaveOptions::Question compressionQuestion(const char* word) {
  return SaveOptions::Question{"Compression:", {"None", "zlib"}, {"", word}};
}

std::vector<std::string> wordsOf(const std::string& text) {
  std::istringstream stream(text);
  std::vector<std::string> words;
  std::string word;
  while (stream >> word) words.push_back(word);
  return words;
}

}

// Only the binary native format is compressed: the text formats say they
// take a compressor too, but a compressed text file is no text to read.
SaveOptions SaveOptions::forFormat(const std::string& extension, const std::map<std::string, std::string>& supported) {
  SaveOptions options;
  if (offers(supported, IMAGE_HINT)) options.questions.push_back(imageQuestion(extension == "osgb"));
  if (extension == "osg") options.questions.push_back(namedImageQuestion());
  if (offers(supported, COMPRESSOR) && extension == "osgb") options.questions.push_back(compressionQuestion("Compressor=zlib"));
  if (offers(supported, IVE_NO_TEXTURES) && offers(supported, IVE_IMAGE_FILES))
    options.questions.push_back(iveImageQuestion());
  if (offers(supported, IVE_COMPRESSED)) options.questions.push_back(compressionQuestion(IVE_COMPRESSED));
  return options;
}

std::string SaveOptions::optionString(const std::vector<int>& chosen) const {
  std::string text;
  for (size_t k = 0; k < questions.size() && k < chosen.size(); ++k) {
    const int choice = chosen[k];
    if (choice <= 0 || choice >= static_cast<int>(questions[k].words.size())) continue;
    if (!text.empty()) text += ' ';
    text += questions[k].words[choice];
  }
  return text;
}

std::vector<int> SaveOptions::choicesOf(const std::string& optionString) const {
  const std::vector<std::string> words = wordsOf(optionString);
  std::vector<int> chosen(questions.size(), 0);
  for (size_t k = 0; k < questions.size(); ++k)
    for (size_t c = 1; c < questions[k].words.size(); ++c)
      for (const std::string& word : words)
        if (word == questions[k].words[c]) chosen[k] = static_cast<int>(c);
  return chosen;
}
