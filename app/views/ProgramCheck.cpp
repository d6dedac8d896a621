#include "views/ProgramCheck.h"

#include <osg/GraphicsContext>
#include <osg/State>

ProgramCheck::ProgramCheck(osg::Program* program)
    : osg::GraphicsOperation("ProgramCheck", false), program(program), done(false), linked(false) {}

ProgramCheck::~ProgramCheck() {}

// The library compiles only what changed since it last compiled in this
// context, and keeps each shader's and the program's outcome per context.
// A driver that finds a source among the shaders it compiled before may
// skip the compile and leave the log of an earlier one: the words are
// taken only of a failure.
void ProgramCheck::operator()(osg::GraphicsContext* context) {
  osg::State* state = context->getState();
  if (!state) return;
  program->compileGLObjects(*state);
  shaders.clear();
  bool allCompiled = true;
  for (unsigned int i = 0; i < program->getNumShaders(); ++i) {
    const osg::Shader* shader = program->getShader(i);
    ShaderOutcome outcome{shader->getTypename(), false, ""};
    if (osg::Shader::PerContextShader* compiled = shader->getPCS(*state)) {
      outcome.compiled = compiled->isCompiled();
      if (!outcome.compiled) compiled->getInfoLog(outcome.log);
    }
    allCompiled = allCompiled && outcome.compiled;
    shaders.push_back(outcome);
  }
  linkLog.clear();
  osg::Program::PerContextProgram* perContext = program->getPCP(*state);
  linked = allCompiled && perContext && perContext->isLinked();
  if (perContext && !perContext->isLinked()) perContext->getInfoLog(linkLog);
  done = true;
}
