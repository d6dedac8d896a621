#include "document/RecoveryStore.h"
#include "document/FontFileNames.h"
#include "document/SafeSceneWriter.h"
#include "reading/ExternalChildCarrier.h"
#include "reading/MissingImageStandIn.h"
#include "reading/UserFiles.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <dirent.h>
#include <fstream>
#include <osg/Node>
#include <osgDB/FileNameUtils>
#include <osgDB/ReadFile>
#include <osgDB/Registry>
#include <csignal>
#include <sys/wait.h>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const char* const SCENE_EXTENSION = ".osgb";
const char* const INFO_EXTENSION = ".recovery";

// The text beside a scene: one "key value" line each, the document last
// so that its path may hold any character.
const char* const PROCESS_KEY = "process ";
const char* const STARTED_KEY = "started ";
const char* const SIZE_KEY = "size ";
const char* const DOCUMENT_KEY = "document ";

bool endsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

time_t modificationTime(const std::string& path) {
  struct stat status;
  return stat(path.c_str(), &status) == 0 ? status.st_mtime : 0;
}

std::string fileSize(const std::string& path) {
  struct stat status;
  return stat(path.c_str(), &status) == 0 ? std::to_string(status.st_size) : std::string();
}

// What the text beside a scene says.
struct Info {
  std::string pid;
  std::string started;
  std::string size;      // of the scene file, in bytes
  std::string document;
};

std::string infoText(const Info& info) {
  return PROCESS_KEY + info.pid + "\n" + STARTED_KEY + info.started + "\n" + SIZE_KEY + info.size + "\n" +
         DOCUMENT_KEY + info.document + "\n";
}

// The fields of the text beside a scene; false when one is missing.
bool readInfo(const std::string& path, Info& info) {
  std::ifstream in(path.c_str(), std::ios::binary);
  std::stringstream all;
  all << in.rdbuf();
  const std::string text = all.str();
  std::string::size_type at = 0;
  const struct {
    const char* key;
    std::string* value;
  } lines[] = {{PROCESS_KEY, &info.pid}, {STARTED_KEY, &info.started}, {SIZE_KEY, &info.size}};
  for (const auto& line : lines) {
    const std::string key = line.key;
    const std::string::size_type end = text.find('\n', at);
    if (text.compare(at, key.size(), key) != 0 || end == std::string::npos) return false;
    *line.value = text.substr(at + key.size(), end - at - key.size());
    at = end + 1;
  }
  const std::string key = DOCUMENT_KEY;
  if (text.compare(at, key.size(), key) != 0 || text[text.size() - 1] != '\n') return false;
  info.document = text.substr(at + key.size(), text.size() - 1 - at - key.size());
  return true;
}

}

RecoveryStore::RecoveryStore(const std::string& directory)
    : directory(endsWith(directory, "/") ? directory : directory + "/"), ownName(std::to_string(getpid())),
      ownStart(UserFiles::processStart(ownName)) {}

std::string RecoveryStore::defaultDirectory() {
  return UserFiles::editorFolder("XDG_DATA_HOME", ".local/share");
}

std::string RecoveryStore::ownScene() const {
  return directory + ownName + SCENE_EXTENSION;
}

bool RecoveryStore::save(const osg::Node& scene, const std::string& document) const {
  if (!UserFiles::makeDirectories(directory)) return false;
  return SafeSceneWriter(ownScene()).write(scene) && writeInfo(document);
}

bool RecoveryStore::writeInfo(const std::string& document) const {
  Info info;
  info.pid = ownName;
  info.started = ownStart;
  info.size = fileSize(ownScene());
  info.document = document;
  return UserFiles::writeAtomically(directory + ownName + INFO_EXTENSION, infoText(info));
}

// The child works on its own copy of the process's memory, so the scene
// it writes stays as it was when the child was made. The writer plug-in is
// loaded first, so that the child loads no library.
pid_t RecoveryStore::startSave(const osg::Node& scene, const std::string& document) const {
  osgDB::Registry::instance()->getReaderWriterForExtension(std::string(SCENE_EXTENSION).substr(1));
  const pid_t child = fork();
  if (child == 0) _exit(save(scene, document) ? 0 : 1);
  return child;
}

bool RecoveryStore::saveEnded(pid_t child, bool& written) {
  int status = 0;
  const pid_t ended = waitpid(child, &status, WNOHANG);
  if (ended == 0) return false;
  written = ended == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return true;
}

// A child ended half-way leaves its partial files behind: the scene in
// the scene writer's folder of the child's own, which is abandoned once
// the child is reaped, and the information beside it.
void RecoveryStore::cancelSave(pid_t child) const {
  kill(child, SIGKILL);
  waitpid(child, NULL, 0);
  SafeSceneWriter::removeAbandonedFolders(directory);
  std::remove((directory + ownName + INFO_EXTENSION + ".partial").c_str());
}

void RecoveryStore::discard() {
  std::remove((directory + ownName + INFO_EXTENSION).c_str());
  std::remove(ownScene().c_str());
}

bool RecoveryStore::hasCopy() const {
  return access(ownScene().c_str(), F_OK) == 0 && access((directory + ownName + INFO_EXTENSION).c_str(), F_OK) == 0;
}

std::vector<RecoveryStore::Copy> RecoveryStore::orphans() const {
  std::vector<Copy> found;
  DIR* dir = opendir(directory.c_str());
  if (!dir) return found;
  while (const dirent* entry = readdir(dir)) {
    const std::string name = entry->d_name;
    if (!endsWith(name, INFO_EXTENSION)) continue;
    const std::string stem = name.substr(0, name.size() - std::string(INFO_EXTENSION).size());
    Copy copy;
    copy.info = directory + name;
    copy.scene = directory + stem + SCENE_EXTENSION;
    Info info;
    const bool complete = readInfo(copy.info, info) && info.pid == stem;
    if (complete && UserFiles::processStart(info.pid) == info.started) continue;  // its editor still runs
    copy.document = info.document;
    copy.readable = complete && fileSize(copy.scene) == info.size;
    found.push_back(copy);
  }
  closedir(dir);
  std::sort(found.begin(), found.end(),
            [](const Copy& a, const Copy& b) { return modificationTime(a.scene) > modificationTime(b.scene); });
  return found;
}

// The copy names its files as the document does, from the document's
// folder; an image file that is missing there keeps its name.
osg::ref_ptr<osg::Node> RecoveryStore::read(const Copy& copy) {
  if (!copy.readable) return NULL;
  // The files that the scene names are beside its document, not here.
  osg::ref_ptr<osgDB::Options> options = new osgDB::Options;
  const std::string documentFolder = osgDB::getFilePath(copy.document);
  if (!documentFolder.empty()) options->getDatabasePathList().push_back(documentFolder);
  options->setReadFileCallback(new MissingImageStandIn);
  // A text's font is looked for only on the library's search path.
  osgDB::FilePathList& searched = osgDB::Registry::instance()->getDataFilePathList();
  const osgDB::FilePathList searchedBefore = searched;
  if (!documentFolder.empty()) searched.push_front(documentFolder);
  osg::ref_ptr<osg::Node> scene = osgDB::readNodeFile(copy.scene, options.get());
  searched = searchedBefore;
  if (!scene.valid()) return NULL;
  ExternalChildCarrier::dropReadersFolder(*scene, copy.scene);
  FontFileNames::keepAsRead(*scene, documentFolder);
  return scene;
}

bool RecoveryStore::adopt(const Copy& copy) {
  if (std::rename(copy.scene.c_str(), ownScene().c_str()) != 0 || !writeInfo(copy.document)) return false;
  std::remove(copy.info.c_str());
  return true;
}

void RecoveryStore::remove(const Copy& copy) {
  std::remove(copy.info.c_str());
  std::remove(copy.scene.c_str());
}

std::string RecoveryStore::setAside(const Copy& copy) {
  const std::string suffix = ".unreadable-" + std::to_string(std::time(NULL));
  std::rename(copy.info.c_str(), (copy.info + suffix).c_str());
  const std::string scene = copy.scene + suffix;
  std::rename(copy.scene.c_str(), scene.c_str());
  return scene;
}
