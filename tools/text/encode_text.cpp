// encode_text PAGE IN OUT: writes the UTF-8 text IN as bytes of the code page PAGE (cp866 or
// koi8r) to OUT. A character the page lacks, or malformed UTF-8, names its line and fails, so a
// data file never ships with a character the program would show wrongly.
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <string>

#include "common/machine/code_page.h"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: encode_text cp866|koi8r IN OUT\n";
    return 2;
  }
  const std::string page = argv[1];
  if (page != "cp866" && page != "koi8r") {
    std::cerr << "encode_text: unknown code page " << page << "\n";
    return 2;
  }
  const machine::CodePage codePage =
      page == "cp866" ? machine::CodePage::Cp866 : machine::CodePage::Koi8r;
  std::ifstream in(argv[2], std::ios::binary);
  if (!in) {
    std::cerr << "encode_text: cannot read " << argv[2] << "\n";
    return 1;
  }
  std::string encoded;
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    try {
      encoded += machine::Encode(codePage, line);
    } catch (const std::invalid_argument& e) {
      std::cerr << argv[2] << ":" << number << ": " << e.what() << "\n";
      return 1;
    }
    if (!in.eof()) encoded += '\n';
  }
  std::ofstream out(argv[3], std::ios::binary | std::ios::trunc);
  if (!out.write(encoded.data(), static_cast<std::streamsize>(encoded.size()))) {
    std::cerr << "encode_text: cannot write " << argv[3] << "\n";
    return 1;
  }
  return 0;
}
