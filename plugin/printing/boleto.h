// The boleto run shared by the invoice boletos and the customer boleto: one page per
// receivable title of the dataset on a character-grid printer, the blank fields of a
// pre-printed form filled from a table of cells, and each title stamped with its boleto
// number and situation "I" once the job has left for a printer or a file.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/db/dataset.h"
#include "platform/print/rdprint.h"

namespace kelto::boletos {

// What one cell reads while its title's page is composed.
struct Contexto {
  const platform::db::Dataset& titulo;  // on the title's row
  std::int64_t numero_boleto;           // the running boleto number
  const std::string& nota;              // the invoice note ("" when the layout has none)
};

// A cell's text for the title, or nullopt when the cell is left blank on this page.
using Conteudo = std::function<std::optional<std::string>(const Contexto&)>;

// Sources of a cell, to be combined in the tables.
Conteudo Texto(std::string literal);                 // a fixed text
Conteudo Campo(std::string nome);                    // a field as the dataset renders it
Conteudo Valor(std::string nome);                    // a number as an amount: 1.234,56
Conteudo Moeda(std::string nome);                    // a number as a currency amount: R$ 1.234,56
Conteudo NumeroBoleto();                             // the boleto number: 10.245
Conteudo Juntar(std::vector<Conteudo> partes);       // the parts one after the other
Conteudo TrechoNota(int primeiro, int ultimo);       // characters primeiro..ultimo (from 1) of the note

// A cell of a form: its text starts at `coluna`, or ends at it when `ate_coluna` is set
// (the text then starts at coluna + 1 - its length in characters). Estilos combine
// platform::print::negrito, comp12, comp17, comp20; 0 is the default style.
struct Celula {
  int linha;
  int coluna;
  bool ate_coluna;
  unsigned estilos;
  Conteudo conteudo;
};

// The page grid a layout sets on the printer before the job.
struct Grade {
  platform::print::TFonteTamanho fonte;
  int colunas;
  int linhas;
  std::optional<platform::print::TLinhasPorPolegada> lpp;  // the printer's own when not set
};

struct LeiauteBoleto {
  std::string nome;
  std::optional<Grade> grade;  // none: the grid the host set on the printer
  bool usa_nota;               // reads the invoice note of each title
  std::vector<Celula> celulas;
};

// The four invoice-boleto layouts and the customer's.
const LeiauteBoleto& LeiauteBancoDoBrasil();
const LeiauteBoleto& LeiauteBradesco();
const LeiauteBoleto& LeiauteCredinosp();
const LeiauteBoleto& LeiauteReal();
const LeiauteBoleto& LeiautePelvora();

// The invoice note of title `sequencial`: "Nota Fiscal: " and the Observacao2 of its rows of
// KELTO_FIN.TITULO_RECEBER_OBSERVACAO joined by "/", cut at 166 characters; "" when the
// configuration value CODIGO_COOPERATIVA is not above 0 or the title has no row.
std::string NotaFiscal(std::int64_t sequencial);

// Prints one page per row of `titulos` with `leiaute` on `rd`: opens the dataset when
// closed, reads numero_primeiro_boleto from the first row, sets the layout's grid, Abrir,
// the cells of each title, Novapagina between titles, then Setup and Fechar.
//
// The titles are stamped (NUMERO_TITULO_BANCO = the title's boleto number, SITUACAO = 'I')
// only after Fechar handed the job to a printer queue or a file, all in one transaction
// committed at once: a job cancelled at Setup, a preview, or a run that fails before or
// while the job is sent stamps nothing. A run that fails while the pages are composed
// discards the job. Throws what the dataset, the printer and the database throw; a failed
// stamp rolls every stamp of the run back (the pages have then been sent).
void ImprimirBoletos(platform::db::Dataset& titulos, platform::print::TRDprint& rd, const LeiauteBoleto& leiaute);

// The text of `celula` for the title, placed: its start column and text, or nullopt when
// the cell is blank on this page. Throws what reading the dataset throws.
struct TextoPosicionado {
  int coluna;
  std::string texto;
};
std::optional<TextoPosicionado> Posicionar(const Celula& celula, const Contexto& contexto);

}  // namespace kelto::boletos
