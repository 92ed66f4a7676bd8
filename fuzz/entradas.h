// The fuzz entries: one function per reader of outside bytes, each taking one input as
// libFuzzer hands it. The same functions run under libFuzzer (fuzz/libfuzzer_main.cpp,
// built with -DKELTO_FUZZ=ON) and in the normal test suite, which replays every input
// kept under tests/fuzz/<target>/.
//
// An entry returns normally when the reader handled the input, accepted or refused, in one
// of the ways its contract allows; anything else (an exception the contract does not name,
// a crash, a hang, memory that grows with no bound) is a fault, and an exception the
// contract does not name is let through so that libFuzzer and the replay both report it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace kelto::fuzz {

using Entrada = int (*)(const std::uint8_t* dados, std::size_t tamanho);

// A return file loaded through the return run with one of the registered parsers, on an
// in-memory host database holding a few payment items and a transfer item, so that lines
// are matched and rows are filled. The input is the parser's name, LF, then the file's
// bytes ("cnab240\n" + file). A name no parser is registered under is passed over.
// Allowed outcomes: the load ends, the file is refused (silent abort after its message),
// or a matched line holds a field that is not a number or a date (ConversionError).
int FuzzRetorno(const std::uint8_t* dados, std::size_t tamanho);

// banksim's side of the wire: the bytes as a remittance file read by banksim, recognised,
// checked by every layout banksim knows (as --leiaute may name any of them), and each
// layout that accepts it answered with its return, once with every payment paid and once
// with a third rejected at random and the rest scheduled. Allowed outcomes: accepted, or
// refused with RemittanceError.
int FuzzBanksim(const std::uint8_t* dados, std::size_t tamanho);

// The check of a written remittance file, for one bank and layout name. The input is
// "BANK|LAYOUT", LF, then the file's bytes ("237|CNAB 500\n" + file); a bank that is not a
// number is passed over. Allowed outcomes: the check ends (its boxes shown or not), or a
// field it reads as a number is not one (ConversionError).
int FuzzVerificarArquivo(const std::uint8_t* dados, std::size_t tamanho);

struct Alvo {
  std::string_view nome;  // the folder of its inputs under tests/fuzz/, and fuzz_<nome>
  Entrada entrada;
};

// Every target, by the name of its folder of inputs.
const std::vector<Alvo>& Alvos();

}  // namespace kelto::fuzz
