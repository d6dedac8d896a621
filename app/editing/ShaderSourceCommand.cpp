/*
 * Replaces a shader's source through the writer, keeping the whole text from before and after so
 * that undo and redo each write one of them. Steps come from change, which reads the old source
 * while the shader still has it; nothing is written until redo.
 */
#include "editing/ShaderSourceCommand.h"
#include "document/SceneWriter.h"

#include <algorithm>

using namespace FX;

FXIMPLEMENT(ShaderSourceCommand, EditCommand, NULL, 0)

ShaderSourceCommand::ShaderSourceCommand() : writer(NULL) {}

ShaderSourceCommand::ShaderSourceCommand(SceneWriter* writer, osg::Node* owner, osg::Shader* shader,
                                         const std::string& source)
    : EditCommand("Shader Source"), writer(writer), owner(owner), shader(shader),
      before(shader->getShaderSource()), after(source) {}

std::string ShaderSourceCommand::refusalOf(const std::string& source) {
  const std::string::size_type nul = source.find('\0');
  if (nul == std::string::npos) return "";
  const size_t line = 1 + std::count(source.begin(), source.begin() + nul, '\n');
  return "the source holds a NUL character on line " + std::to_string(line) +
         ", which a shader's source cannot hold";
}

ShaderSourceCommand* ShaderSourceCommand::change(SceneWriter* writer, osg::Node* owner, osg::Shader* shader,
                                                 const std::string& source) {
  if (!refusalOf(source).empty() || source == shader->getShaderSource()) return NULL;
  return new ShaderSourceCommand(writer, owner, shader, source);
}

void ShaderSourceCommand::undo() {
  writer->writeShaderSource(owner.get(), shader.get(), before);
}

void ShaderSourceCommand::redo() {
  writer->writeShaderSource(owner.get(), shader.get(), after);
}

FXuint ShaderSourceCommand::size() const {
  return static_cast<FXuint>(sizeof(*this) + before.capacity() + after.capacity());
}
