// The complement registers of the service notes: each names what is its own; the rest is
// its family's (in86/frame/NoteComplementConfig.h). Their file windows are registered under
// their form names.
#include "in86/frame/NoteComplementConfig.h"
#include "in86/service_notes/ServiceNoteGateway.h"
#include "in86/service_notes/frmMovQZFISNFSItemPC.h"
#include "in86/service_notes/frmMovQZFISNFSMRs.h"
#include "in86/service_notes/frmMovQZFISNFSTItemPCe.h"
#include "in86/service_notes/frmMovQZFISNFSTMRe.h"
#include "shell/WindowRegistry.h"

namespace vexqz {

using namespace Qt::StringLiterals;
using in86::ChaveLinhaNota, in86::ComplementedNotes, in86::lineComplement, in86::ServiceNoteGateway,
    in86::withheldTaxComplement;

namespace {

// The name is captured by value because the function outlives this call; a reference to the
// parameter would dangle. The registry is asked only when the function runs, so a complement
// window can be built before its generator is registered, and this file needs no header of the
// generators. The name must be the registered one letter for letter, such as frmMovQZFISNFSIExpPC
// for the own line complements.
std::function<QWidget*()> janelaRegistrada(const QString& nome) {
    return [nome] { return WindowRegistry::instance().create(nome); };
}

}  // namespace

// ================================================================ PIS/Cofins of the lines

frmMovQZFISNFSItemPC::frmMovQZFISNFSItemPC(QWidget* parent)
    : ComplementoItem(
          lineComplement(
              ChaveLinhaNota::ServicoPropria,
              {.windowName = u"frmMovQZFISNFSItemPC"_s,
               .title = u"Cadastro de Complemento PIS/Cofins de linhas de Notas Fiscais de Serviço não Sujeitas ao "
                        "ICMS Emitidas pela Pessoa Jurídica"_s,
               .table = &ServiceNoteGateway::ownLineTaxes(),
               .includeHint = u"Incluir Complemento PIS/Cofins de linhas Nota Fiscal de Serviço no cadastro"_s,
               .changeHint = u"Alterar os dados do Complemento PIS/Cofins de linhas da Nota Fiscal de Serviço"_s,
               .deleteHint = u"Excluir Complemento PIS/Cofins de linha da Nota Fiscal de Serviço no cadastro"_s,
               .fileWindow = janelaRegistrada(u"frmMovQZFISNFSIExpPC"_s),
               .buttonOrder = {.deleteBeforeChange = true, .importBeforeGenerate = true}}),
          parent) {}

// Differs from the own-note window above in its line key, in the label of the total and in
// creditParts, which goes with the three partial values per tax that this table has beside
// VALORPIS and VALORCOFINS. The table is passed by address, so the gateway has to return a
// reference to an object that outlives the window's setup, not a temporary. Designated
// initializers must follow the declaration order of the struct, and a member left out keeps its
// default.
frmMovQZFISNFSTItemPCe::frmMovQZFISNFSTItemPCe(QWidget* parent)
    : ComplementoItem(
          lineComplement(
              ChaveLinhaNota::ServicoTerceiros,
              {.windowName = u"frmMovQZFISNFSTItemPCe"_s,
               .title = u"Cadastro de Complemento PIS/Cofins de linha de Notas Fiscais de Serviço não Sujeitas ao "
                        "ICMS Emitidas por Terceiros"_s,
               .table = &ServiceNoteGateway::thirdPartyLineTaxes(),
               .totalLabel = u"Valor do Serviço"_s,
               .creditParts = true,
               .includeHint = u"Incluir complemento da linha da Nota Fiscal de Serviço no cadastro"_s,
               .changeHint = u"Alterar os dados do complemento da linha da Nota Fiscal de Serviço"_s,
               .deleteHint = u"Excluir complemento da linha da Nota Fiscal de Serviço no cadastro"_s,
               .fileWindow = janelaRegistrada(u"frmMovQZFISNFSTIExpPCe"_s),
               .buttonOrder = {.deleteBeforeChange = true, .importBeforeGenerate = true}}),
          parent) {}

// ================================================================ withheld taxes of the headers

frmMovQZFISNFSMRs::frmMovQZFISNFSMRs(QWidget* parent)
    : ComplementoRetidos(
          withheldTaxComplement(
              ComplementedNotes::Services,
              {.windowName = u"frmMovQZFISNFSMRs"_s,
               .title = u"Cadastro de Complemento de header de Nota Fiscal de Serviço não Sujeitas ao ICMS Emitidas "
                         "pela Pessoa Jurídica"_s,
               .table = &ServiceNoteGateway::ownWithheld(),
               .header = &ServiceNoteGateway::ownHeaders(),
               .fileWindow = janelaRegistrada(u"frmMovQZFISNFSMRsExp"_s),
               .buttonOrder = {.deleteBeforeChange = true, .importBeforeGenerate = true}}),
          parent) {}

// The first table is the one this window maintains, the header table the one holding the notes it
// complements; both come from the same gateway, so exchanging them is easy to overlook.
// Third-party notes also need the participant, since different issuers can use the same series and
// number. Number width, message, hints and clearTotalFirst are given here, whereas the own-note
// window leaves them at the family's defaults. Of the four windows only this one sets
// nextBeforePrevious.
frmMovQZFISNFSTMRe::frmMovQZFISNFSTMRe(QWidget* parent)
    : ComplementoRetidos(
          withheldTaxComplement(
              ComplementedNotes::Services,
              {.windowName = u"frmMovQZFISNFSTMRe"_s,
               .title = u"Complemento de header de Nota Fiscal de Serviço não Sujeitas ao ICMS Emitida por "
                         "Terceiros"_s,
               .table = &ServiceNoteGateway::thirdPartyWithheld(),
               .header = &ServiceNoteGateway::thirdPartyHeaders(),
               .participant = WithheldTaxConfig::Participante::Cadastrado,
               .numberWidth = 9,
               .notFoundMessage = u"Nota Fiscal não cadstrada, verifique e corrija"_s,
               .clearTotalFirst = true,
               .includeHint = u"Incluir complemento de header de Nota Fiscal de Serviço"_s,
               .changeHint = u"Alterar complemento do header da Nota Fiscal de Serviço"_s,
               .deleteHint = u"Excluir complemento do header da Nota Fiscal de Serviço"_s,
               .fileWindow = janelaRegistrada(u"frmMovQZFISNFSTMReExp"_s),
               .buttonOrder = {.deleteBeforeChange = true, .nextBeforePrevious = true, .importBeforeGenerate = true}}),
          parent) {}

}  // namespace vexqz
