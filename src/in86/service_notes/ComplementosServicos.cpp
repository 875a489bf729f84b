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
using namespace in86;

namespace {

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
               .dicaIncluir = u"Incluir Complemento PIS/Cofins de linhas Nota Fiscal de Serviço no cadastro"_s,
               .dicaAlterar = u"Alterar os dados do Complemento PIS/Cofins de linhas da Nota Fiscal de Serviço"_s,
               .dicaExcluir = u"Excluir Complemento PIS/Cofins de linha da Nota Fiscal de Serviço no cadastro"_s,
               .gerador = janelaRegistrada(u"frmMovQZFISNFSIExpPC"_s)}),
          parent) {}

frmMovQZFISNFSTItemPCe::frmMovQZFISNFSTItemPCe(QWidget* parent)
    : ComplementoItem(
          lineComplement(
              ChaveLinhaNota::ServicoTerceiros,
              {.windowName = u"frmMovQZFISNFSTItemPCe"_s,
               .title = u"Cadastro de Complemento PIS/Cofins de linha de Notas Fiscais de Serviço não Sujeitas ao "
                        "ICMS Emitidas por Terceiros"_s,
               .table = &ServiceNoteGateway::thirdPartyLineTaxes(),
               .rotuloTotal = u"Valor do Serviço"_s,
               .partesCredito = true,
               .dicaIncluir = u"Incluir complemento da linha da Nota Fiscal de Serviço no cadastro"_s,
               .dicaAlterar = u"Alterar os dados do complemento da linha da Nota Fiscal de Serviço"_s,
               .dicaExcluir = u"Excluir complemento da linha da Nota Fiscal de Serviço no cadastro"_s,
               .gerador = janelaRegistrada(u"frmMovQZFISNFSTIExpPCe"_s)}),
          parent) {}

// ================================================================ withheld taxes of the headers

frmMovQZFISNFSMRs::frmMovQZFISNFSMRs(QWidget* parent)
    : ComplementoRetidos(
          withheldTaxComplement(
              ComplementedNotes::Services,
              {.janela = u"frmMovQZFISNFSMRs"_s,
               .titulo = u"Cadastro de Complemento de header de Nota Fiscal de Serviço não Sujeitas ao ICMS Emitidas "
                         "pela Pessoa Jurídica"_s,
               .tabela = &ServiceNoteGateway::ownWithheld(),
               .cabecalho = &ServiceNoteGateway::ownHeaders(),
               .gerador = janelaRegistrada(u"frmMovQZFISNFSMRsExp"_s)}),
          parent) {}

frmMovQZFISNFSTMRe::frmMovQZFISNFSTMRe(QWidget* parent)
    : ComplementoRetidos(
          withheldTaxComplement(
              ComplementedNotes::Services,
              {.janela = u"frmMovQZFISNFSTMRe"_s,
               .titulo = u"Complemento de header de Nota Fiscal de Serviço não Sujeitas ao ICMS Emitida por "
                         "Terceiros"_s,
               .tabela = &ServiceNoteGateway::thirdPartyWithheld(),
               .cabecalho = &ServiceNoteGateway::thirdPartyHeaders(),
               .participante = ConfigRetidos::Participante::Cadastrado,
               .larguraNumero = 9,
               .naoCadastrada = u"Nota Fiscal não cadstrada, verifique e corrija"_s,
               .limpaTotalAntes = true,
               .dicaIncluir = u"Incluir complemento de header de Nota Fiscal de Serviço"_s,
               .dicaAlterar = u"Alterar complemento do header da Nota Fiscal de Serviço"_s,
               .dicaExcluir = u"Excluir complemento do header da Nota Fiscal de Serviço"_s,
               .gerador = janelaRegistrada(u"frmMovQZFISNFSTMReExp"_s)}),
          parent) {}

}  // namespace vexqz
