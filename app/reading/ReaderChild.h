#ifndef READERCHILD_H
#define READERCHILD_H

/// The reader process's side of IsolatedReader and SpareReader. When the
/// arguments make this program a reader, it runs as one and does not
/// return: it reads the scene file (whose path is an argument, or for a
/// spare reader its standard input, after it has loaded what every reading
/// needs), checks the scene, tries the views' first update on it (see
/// firstUpdateFault), computes its bound and writes it to its standard
/// output in the library's native binary format, images inside; on failure
/// it writes a plain reason instead. It ends with one of IsolatedReader's
/// exit codes, skipping the libraries' tear-down. The arguments of a
/// FormatScan make it list the formats the plug-ins read instead.
/// Otherwise it returns at once.
void runIfReader(int argc, char** argv);

#endif
