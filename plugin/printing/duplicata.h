// Duplicatas: the printed trade bills of the receivable titles of the invoices chosen in the
// host's invoice workspace, in the layouts of two customer firms. Each title printed passes
// its duplicata situation from "G" (generated) to "I" (printed).
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "include/kelto/host_windows.h"

namespace kelto::duplicatas {

// The marquetano layout: writes "Dup.txt" in `diretorio` (36 lines of condensed text per
// title of the invoices listed under key 0 of KELTO.CLAUSULA_IN, then the line that ends
// condensed print), closes it and asks the printer set-up where its bytes go (a raw job of
// the print server, a file, the preview). Once they have left for a queue or a file, the
// titles written pass from "G" to "I", within the caller's transaction (nothing is
// committed here); a cancelled set-up or a preview changes no title. Throws FileError when
// the file cannot be written, and what the database and the print server throw; the file
// is closed first.
void ImprimirMarquetano(TF_Nota_Faturada& form, const std::filesystem::path& diretorio);

// The norvelita layout: asks once per form for the late-charge rate, then prints one job per
// title listed under key 2 of KELTO.CLAUSULA_IN (still open) on the form's RDprint_Duplicata.
// A title is marked printed only when its job left for a printer or a file; a cancelled
// set-up or a preview leaves it "G". Throws what the database and the printer throw; the
// job being composed is then discarded.
void ImprimirNorvelita(TF_Nota_Faturada& form);

// The payer's document as the norvelita form prints it: the digits of `cgc` zero-filled to
// 14 as a CNPJ ("99.999.999/9999-99") when `tipo_pessoa` is "J", else to 11 as a CPF
// ("999.999.999-99"). A CNPJ's letters (alphanumeric CNPJ) stand in the mask like digits:
// "12.ABC.345/01DE-35". A document without digits prints empty; one with more digits than
// its kind has prints as stored.
std::string DocumentoNorvelita(const std::string& cgc, const std::string& tipo_pessoa);

// The amount in words on three lines of 43 characters, without accents, in capitals, the
// rest of the third line filled with asterisks.
std::vector<std::string> ExtensoNorvelita(const std::string& palavras);

}  // namespace kelto::duplicatas
