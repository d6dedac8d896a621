#ifndef FILEREADBUFFER_H
#define FILEREADBUFFER_H

#include <streambuf>
#include <string>
#include <vector>

/// A stream buffer that reads a file in large pieces and knows where it
/// is without asking the system. The library's binary format asks for the
/// stream's position around every object it reads; a file stream answers
/// each time with a system call, which made those calls most of the cost of
/// reading a big scene. Seeks within the piece in hand stay in it.
class FileReadBuffer : public std::streambuf {
  int               file;        // the open file, owned; -1 when it could not be opened
  std::vector<char> buffer;      // the piece of the file in hand
  off_type          pieceStart;  // where in the file the piece begins
public:
  static const std::size_t PIECE_BYTES = 1 << 20;

  /// Opens the file for reading; is_open() tells whether that worked.
  explicit FileReadBuffer(const std::string& path, std::size_t pieceBytes = PIECE_BYTES);
  ~FileReadBuffer();

  bool is_open() const { return file >= 0; }
protected:
  virtual int_type underflow();
  virtual pos_type seekoff(off_type offset, std::ios_base::seekdir from, std::ios_base::openmode which);
  virtual pos_type seekpos(pos_type position, std::ios_base::openmode which);
private:
  FileReadBuffer(const FileReadBuffer&);
  FileReadBuffer& operator=(const FileReadBuffer&);
};

#endif
