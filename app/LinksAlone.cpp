// A program of every unit of one library and of the libraries below it,
// and of nothing above: that it links shows that no unit of the library
// reaches into a folder above it.
int main() {
  return 0;
}
