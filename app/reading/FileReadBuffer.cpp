/*
 * Reads a file through one buffer and answers position queries by arithmetic. underflow() refills
 * the buffer and advances pieceStart past the piece it replaces; seekoff() turns an offset into an
 * absolute position for seekpos(), which moves within the piece or drops it. All three rely on the
 * descriptor standing where the piece ends.
 */
#include "reading/FileReadBuffer.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

FileReadBuffer::FileReadBuffer(const std::string& path, std::size_t pieceBytes)
    : file(open(path.c_str(), O_RDONLY | O_CLOEXEC)), buffer(pieceBytes), pieceStart(0) {
  setg(buffer.data(), buffer.data(), buffer.data());
}

FileReadBuffer::~FileReadBuffer() {
  if (file >= 0) close(file);
}

// The file's own position is always where the piece in hand ends.
FileReadBuffer::int_type FileReadBuffer::underflow() {
  if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
  if (file < 0) return traits_type::eof();
  // The old piece's length is added before setg() replaces it; an empty piece, as after a far
  // seek, adds nothing.
  pieceStart += egptr() - eback();
  ssize_t got;
  do got = read(file, buffer.data(), buffer.size());
  while (got < 0 && errno == EINTR);
  if (got <= 0) {
    setg(buffer.data(), buffer.data(), buffer.data());
    return traits_type::eof();
  }
  setg(buffer.data(), buffer.data(), buffer.data() + got);
  return traits_type::to_int_type(*gptr());
}

FileReadBuffer::pos_type FileReadBuffer::seekoff(off_type offset, std::ios_base::seekdir from,
                                                 std::ios_base::openmode which) {
  off_type base = pieceStart + (gptr() - eback());
  if (from == std::ios_base::beg) {
    base = 0;
  } else if (from == std::ios_base::end) {
    struct stat status;
    if (file < 0 || fstat(file, &status) != 0) return pos_type(off_type(-1));
    base = status.st_size;
  }
  return seekpos(pos_type(base + offset), which);
}

FileReadBuffer::pos_type FileReadBuffer::seekpos(pos_type position, std::ios_base::openmode which) {
  const off_type target = position;
  if (!(which & std::ios_base::in) || file < 0 || target < 0) return pos_type(off_type(-1));
  // The piece's end counts as inside: with 50 bytes from 100 in hand, a seek to 150 needs no
  // lseek(), and the next underflow() reads on from 150.
  if (target >= pieceStart && target <= pieceStart + (egptr() - eback())) {
    setg(eback(), eback() + (target - pieceStart), egptr());
    return position;
  }
  if (lseek(file, target, SEEK_SET) < 0) return pos_type(off_type(-1));
  pieceStart = target;
  setg(buffer.data(), buffer.data(), buffer.data());
  return position;
}
