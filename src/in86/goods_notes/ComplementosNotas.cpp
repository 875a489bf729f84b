// The complement registers of the goods notes: each names what is its own; the rest is its
// family's (in86/frame/NoteComplementConfig.h).
#include "in86/frame/JanelaGeradorIN86.h"
#include "in86/frame/NoteComplementConfig.h"
#include "in86/goods_notes/ArquivosComplementos.h"
#include "in86/goods_notes/GoodsNoteGateway.h"
#include "in86/goods_notes/frmMovQZFISNFPItemPC.h"
#include "in86/goods_notes/frmMovQZFISNFPItemPCe.h"
#include "in86/goods_notes/frmMovQZFISNFPMRe.h"
#include "in86/goods_notes/frmMovQZFISNFPMRs.h"
#include "in86/goods_notes/frmMovQZFISNFTItemPCe.h"
#include "in86/goods_notes/frmMovQZFISNFTMRe.h"

namespace vexqz {

using namespace Qt::StringLiterals;
using in86::ChaveLinhaNota, in86::ComplementedNotes, in86::ConfigComplementoEntrada,
    in86::ConfigComplementoSaida, in86::ConfigComplementoTerceiros, in86::ConfigRetencaoEntrada,
    in86::ConfigRetencaoSaida, in86::ConfigRetencaoTerceiros, in86::GoodsNoteGateway,
    in86::JanelaGeradorIN86, in86::lineComplement, in86::withheldTaxComplement;

// ================================================================ PIS/Cofins of the lines

frmMovQZFISNFPItemPC::frmMovQZFISNFPItemPC(QWidget* parent)
    : ComplementoItem(
          lineComplement(
              ChaveLinhaNota::Propria,
              {.windowName = u"frmMovQZFISNFPItemPC"_s,
               .title = u"Cadastro de Complemento PIS/COFINS de linhas das Notas Fiscais da Saída Emitidas pela "
                        "Pessoa Jurídica"_s,
               .table = &GoodsNoteGateway::ownLineTaxes(),
               .noteType = u"S"_s,
               .includeHint = u"Incluir complemento da linha da Nota Fiscal no cadastro"_s,
               .changeHint = u"Alterar os dados do complemento do Item da Nota Fiscal"_s,
               .deleteHint = u"Excluir complemento do Item da Nota Fiscal no cadastro"_s,
               .fileWindow = [] { return new JanelaGeradorIN86(ConfigComplementoSaida()); }}),
          parent) {}

// Works on the same own-note line key as the exit window; the note type "E" and the table are what
// keep the two apart. The credit parts must stay switched on as long as ownEntryLineTaxes() is
// built with lineTaxColumns(true), since the window and its table have to agree on the columns.
// The table's address can be kept because the gateway returns a static object. The designated
// initializers must follow the order in which the structure declares its members.
frmMovQZFISNFPItemPCe::frmMovQZFISNFPItemPCe(QWidget* parent)
    : ComplementoItem(
          lineComplement(
              ChaveLinhaNota::Propria,
              {.windowName = u"frmMovQZFISNFPItemPCe"_s,
               .title = u"Cadastro de Complemento PIS/COFINS de linhas das Notas Fiscais de Entrada Emitidas pela "
                        "Pessoa Jurídica"_s,
               .table = &GoodsNoteGateway::ownEntryLineTaxes(),
               .noteType = u"E"_s,
               .creditParts = true,
               .includeHint = u"Incluir complemento da linha da Nota Fiscal no cadastro"_s,
               .changeHint = u"Alterar os dados do complemento do Item da Nota Fiscal"_s,
               .deleteHint = u"Excluir complemento do Item da Nota Fiscal no cadastro"_s,
               .fileWindow = [] { return new JanelaGeradorIN86(ConfigComplementoEntrada()); }}),
          parent) {}

// No note type is given, because the key of a third party's note has no TIPO: participant, model,
// series and number identify it, and LINHA the line. The credit parts go with lineTaxColumns(true)
// in thirdPartyLineTaxes(). Unlike the two own-note windows, this one sets its button order, with
// delete before change and import before generate. The lambda creates a new generator window at
// each call, so the configuration holds no window itself.
frmMovQZFISNFTItemPCe::frmMovQZFISNFTItemPCe(QWidget* parent)
    : ComplementoItem(
          lineComplement(
              ChaveLinhaNota::Terceiros,
              {.windowName = u"frmMovQZFISNFTItemPCe"_s,
               .title = u"Cadastro de Complemento PIS/Cofins de linhas das Notas de Entradas emitidas por Terceiros"_s,
               .table = &GoodsNoteGateway::thirdPartyLineTaxes(),
               .creditParts = true,
               .includeHint = u"Incluir complemento de linha de Nota Fiscal no cadastro"_s,
               .changeHint = u"Alterar os dados complementares da linha da Nota Fiscal"_s,
               .deleteHint = u"Excluir complemento da linha da Nota Fiscal no cadastro"_s,
               .fileWindow = [] { return new JanelaGeradorIN86(ConfigComplementoTerceiros()); },
               .buttonOrder = {.deleteBeforeChange = true, .importBeforeGenerate = true}}),
          parent) {}

// ================================================================ withheld taxes of the headers

frmMovQZFISNFPMRs::frmMovQZFISNFPMRs(QWidget* parent)
    : ComplementoRetidos(
          withheldTaxComplement(
              ComplementedNotes::Goods,
              {.windowName = u"frmMovQZFISNFPMRs"_s,
               .title = u"Cadastro de Complemento de Nota Fiscal da Saída Emitida pela Pessoa Jurídica"_s,
               .table = &GoodsNoteGateway::ownWithheld(),
               .header = &GoodsNoteGateway::ownHeaders(),
               .noteType = u"S"_s,
               .fileWindow = [] { return new JanelaGeradorIN86(ConfigRetencaoSaida()); }}),
          parent) {}

// Looks up its notes in the same header table as the exit window, with "E" in place of "S"; both
// tables share the key of company, unit, TIPO and NUMERO, so one key finds the note and its
// complement. The tax list is given explicitly because ownEntryWithheld() has three columns that
// the exit table lacks: ALIQPREVR, BASECALCPREVR and VALORPREVR. A change to that list or to those
// columns has to be made in both places, and in the record that ConfigRetencaoEntrada() writes.
frmMovQZFISNFPMRe::frmMovQZFISNFPMRe(QWidget* parent)
    : ComplementoRetidos(
          withheldTaxComplement(
              ComplementedNotes::Goods,
              {.windowName = u"frmMovQZFISNFPMRe"_s,
               .title = u"Cadastro de Complemento de Nota Fiscal da Entrada Emitida pela Pessoa Jurídica"_s,
               .table = &GoodsNoteGateway::ownEntryWithheld(),
               .header = &GoodsNoteGateway::ownHeaders(),
               .noteType = u"E"_s,
               .taxes = ImpostosRetidosMercadorias(true),
               .fileWindow = [] { return new JanelaGeradorIN86(ConfigRetencaoEntrada()); }}),
          parent) {}

// Header and complement tables share a six-column key in which participant and model take part,
// unlike the key of own notes; the participant and model settings are therefore given here, and no
// note type is. The clearing of the total and the include hint are also set only in this one of
// the three withheld-tax windows. The generator it opens selects by the header's entry date, not
// by the emission date that the complement row copies.
frmMovQZFISNFTMRe::frmMovQZFISNFTMRe(QWidget* parent)
    : ComplementoRetidos(
          withheldTaxComplement(
              ComplementedNotes::Goods,
              {.windowName = u"frmMovQZFISNFTMRe"_s,
               .title = u"Cadastro de Complemento de header de Notas de Entrada - Emitidas por Terceiros"_s,
               .table = &GoodsNoteGateway::thirdPartyWithheld(),
               .header = &GoodsNoteGateway::thirdPartyHeaders(),
               .participant = WithheldTaxConfig::Participante::Livre,
               .model = WithheldTaxConfig::Modelo::Chave,
               .clearTotalFirst = true,
               .includeHint = u"Incluir complemento de Nota Fiscal"_s,
               .fileWindow = [] { return new JanelaGeradorIN86(ConfigRetencaoTerceiros()); }}),
          parent) {}

}  // namespace vexqz
