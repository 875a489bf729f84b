#pragma once
// The header fields the acquisition documents share, as plain field descriptions: dates of
// issue and entry, situation, access keys, amounts, complementary code and account.
#include <QDate>

#include "common/Dates.h"
#include "common/Session.h"
#include "frame/RegisterWindow.h"
#include "sped/registers/documents/JanelaDocumento.h"

namespace vexqz::docs {

inline constexpr qint64 kMaiorValor = 922337203685477LL;

// DDMMYYYY digits as a date (invalid when they are none).
inline QDate dataDigitos(const QString& ddmmyyyy) {
    return QDate::fromString(ddmmyyyy.trimmed(), QStringLiteral("ddMMyyyy"));
}

// The entry date lies in a later month (YYYYMM) than the issue.
inline bool entradaEmMesPosterior(const QDate& entrada, const QDate& emissao) {
    return entrada.year() * 100 + entrada.month() > emissao.year() * 100 + emissao.month();
}

struct TextosData {
    QString branco, invalida, futura, menorQueEmissao;
    // Shown (the date still passing) when the entry falls in a later month than the issue.
    QString mesPosterior{};
};

inline Field subserie() {
    return Field{.name = QStringLiteral("txtSubSerie"), .label = QStringLiteral("Subsérie"), .column = QStringLiteral("SUBSERIE"),
                 .width = 3, .pad = Pad::Blank, .hint = QStringLiteral("Informe a Subsérie do documento fiscal.")};
}

inline Field dataEmissao(const QString& rotulo, const QString& dica, const TextosData& t) {
    return Field{.name = QStringLiteral("txtDataEmissão"), .label = rotulo, .column = QStringLiteral("DATAEMISSAO"),
                 .kind = FieldKind::Date, .width = 8, .pad = Pad::Zero, .hint = dica,
                 .validator = [t](QString& v) {
                     return dataDigitos(v) > DataServidor().date() ? t.futura : QString();
                 },
                 .calendar = true, .blankMessage = t.branco, .invalidMessage = t.invalida};
}

// exigida: a blank entry date is refused with t.branco (else stored "00000000").
inline Field dataEntrada(RegisterWindow* w, const QString& rotulo, const QString& dica, const TextosData& t,
                         std::function<bool()> exigida) {
    return Field{.name = QStringLiteral("txtDataExec"), .label = rotulo, .column = QStringLiteral("DATAENTRADA"),
                 .kind = FieldKind::Date, .width = 8, .pad = Pad::Zero, .hint = dica,
                 .validator = [w, t, exigida](QString& v) {
                     if (v.trimmed().isEmpty()) return exigida() ? t.branco : QString();
                     const QDate d = dataDigitos(v);
                     if (d > DataServidor().date()) return t.futura;
                     const QDate e = dataDigitos(w->valor(QStringLiteral("txtDataEmissão")));
                     if (e.isValid() && d < e) return t.menorQueEmissao;
                     if (e.isValid() && !t.mesPosterior.isEmpty() && entradaEmMesPosterior(d, e))
                         if (auto* doc = qobject_cast<JanelaDocumento*>(w)) doc->avisaMesPosterior(t.mesPosterior);
                     return QString();
                 },
                 .calendar = true, .invalidMessage = t.invalida};
}

inline Field situacao() {
    return Field{.name = QStringLiteral("txtSitDocumento"), .label = QStringLiteral("Situação do Documento"),
                 .column = QStringLiteral("STATUS"), .kind = FieldKind::Code, .width = 2, .pad = Pad::Blank,
                 .hint = QStringLiteral("Informe a situação do Documento. F2- Consulta Códigos de Situação de Documento"),
                 .lookupTitle = QStringLiteral("Selecione um Código de Situação de Documento Fiscal"),
                 .lookupSql = QStringLiteral("SELECT Codigo as Codigo, Descricao AS Nome FROM QZSRFSitDoc ORDER BY Codigo"),
                 .blankMessage = QStringLiteral("Código de Situação de documento inválido, não pode ser brancos"),
                 .descriptionSql = QStringLiteral("SELECT DESCRICAO FROM QZSRFSitDoc WHERE CODIGO = ?"),
                 .descriptionLabel = QStringLiteral("lblDescSitDocumento"),
                 .missingMessage = QStringLiteral("Código de Situação de documento não cadastrado, verifique e corrija")};
}

inline Field textoLivre(const QString& nome, const QString& rotulo, const QString& coluna, int largura, const QString& dica) {
    return Field{.name = nome, .label = rotulo, .column = coluna, .width = largura, .freeText = true, .pad = Pad::Blank,
                 .hint = dica};
}

// An amount from 0 (or above 0) to the largest amount; its message shown without an icon.
inline Field valor(const QString& nome, const QString& rotulo, const QString& coluna, const QString& msg,
                   const QString& dica, bool maiorQueZero = false) {
    return Field{.name = nome, .label = rotulo, .column = coluna, .kind = FieldKind::Amount, .hint = dica,
                 .validator = [msg, maiorQueZero](QString& v) {
                     const auto x = Valor::parse(v);
                     if (!x || *x < Valor() || (maiorQueZero && *x == Valor()) || *x > Valor::fromInt(kMaiorValor))
                         return msg;
                     return QString();
                 },
                 .invalidMessage = msg,
                 .plainMessages = true};
}

// The ICMS base of a service document: an amount that must equal the service value (campoServico)
// less the value not taxed by ICMS (txtValorNTICMS).
inline Field baseIcmsDoServico(RegisterWindow* w, const QString& campoServico) {
    Field base = valor(QStringLiteral("txtBCICMS"), QStringLiteral("Base Calc. ICMS"), QStringLiteral("BASECALCICMS"),
                       QStringLiteral("Valor da base de cálculo do ICMS inválido, verifique e corrija"),
                       QStringLiteral("Informe o valor da base de cálculo do ICMS."));
    const Validator faixa = base.validator;
    base.validator = [w, faixa, campoServico](QString& v) {
        const QString m = faixa(v);
        if (!m.isEmpty()) return m;
        const Valor servico = Valor::parse(w->valor(campoServico)).value_or(Valor());
        const Valor nt = Valor::parse(w->valor(QStringLiteral("txtValorNTICMS"))).value_or(Valor());
        return Valor::parse(v).value_or(Valor()) != servico - nt
                   ? QStringLiteral("Valor da base de cálculo do ICMS diverge do resultado entre o valor do serviço e o "
                                    "valor não trib. do ICMS, verifique e corrija")
                   : QString();
    };
    return base;
}

// The service amount (campoServico) or the amount not taxed by ICMS, proposing the ICMS base when
// Enter passes on it: the service amount itself, or the service amount less the amount not taxed.
// Never in validation mode, so the check before a write finds a base the user typed as typed.
inline Field propoeBaseIcms(Field campo, RegisterWindow* w, const QString& campoServico) {
    const Validator proprio = campo.validator;
    const bool ehServico = campo.name == campoServico;
    campo.validator = [w, proprio, campoServico, ehServico](QString& v) {
        const QString m = proprio ? proprio(v) : QString();
        if (!m.isEmpty() || w->modoValidacao()) return m;
        Valor base = Valor::parse(v).value_or(Valor());
        if (!ehServico) base = Valor::parse(w->valor(campoServico)).value_or(Valor()) - base;
        w->setValor(QStringLiteral("txtBCICMS"), base.toDisplay(2));
        return m;
    };
    return campo;
}

// A code of a company table: its description (bound to the company and the code) into the
// window's label; a blank code passes.
inline Validator codigoDaEmpresa(RegisterWindow* w, const QString& sql, const QString& rotulo, const QString& ausente) {
    return [w, sql, rotulo, ausente](QString& v) {
        auto* d = w->findChild<QLabel*>(rotulo);
        if (d) d->clear();
        if (v.trimmed().isEmpty()) return QString();
        const auto r = gBancoDados().first(sql, {gSessao().gCodigoEmp, v});
        if (!r) return ausente;
        if (d) d->setText(r->value(0).toString().trimmed());
        return QString();
    };
}

inline Field complemento(RegisterWindow* w) {
    return Field{.name = QStringLiteral("txtCodigoTxTCmpl"), .label = QStringLiteral("Código Complementar"),
                 .column = QStringLiteral("CODIGOTXTCMPL"), .kind = FieldKind::Code, .width = 6, .pad = Pad::Blank,
                 .hint = QStringLiteral("Informe o código da informação complementar do documento fiscal. F2 - Consulta Códigos"),
                 .validator = codigoDaEmpresa(w, QStringLiteral("SELECT DESCRICAO FROM QZSCodCompl WHERE CODIGOEMP = ? AND CODIGO = ?"),
                                              QStringLiteral("txtDescCodigoTxTCmpl"),
                                              QStringLiteral("Código da informação complementar não cadastrado, verifique e corrija.")),
                 .next = QStringLiteral("@botao"),
                 .lookupTitle = QStringLiteral("Selecione um Código da informação complementar do documento fiscal"),
                 .lookupSql = QStringLiteral("SELECT Codigo, Descricao AS Nome FROM QZSCodCompl WHERE CODIGOEMP = ? ORDER BY Codigo"),
                 .lookupParams = {gSessao().gCodigoEmp},
                 .descriptionLabel = QStringLiteral("txtDescCodigoTxTCmpl")};
}

inline Field conta(RegisterWindow* w) {
    return Field{.name = QStringLiteral("txtCódigoConta"), .label = QStringLiteral("Código da Conta Contábil"),
                 .column = QStringLiteral("CODIGOCONTA"), .kind = FieldKind::Code, .width = 28, .pad = Pad::Blank,
                 .hint = QStringLiteral("Informe o Código da conta analítica contábil debitada/creditada. F2- Consulta Conta Contábil"),
                 .validator = codigoDaEmpresa(w, QStringLiteral("SELECT DESCRICAO FROM QZPlanoContas WHERE CODIGOEMP = ? AND "
                                                                "TIPOCONTA = 'A' AND CODIGOCONTA = ?"),
                                              QStringLiteral("txtDescriçãoConta"),
                                              QStringLiteral("Código de Conta Contabil não cadastrada, verifique e corrija")),
                 .next = QStringLiteral("@botao"),
                 .lookupTitle = QStringLiteral("Selecione uma Conta Contábil"),
                 .lookupSql = QStringLiteral("SELECT CodigoConta AS Codigo, Descricao AS Nome FROM QZPlanoContas WHERE "
                                             "CODIGOEMP = ? AND TIPOCONTA = 'A' ORDER BY CodigoConta"),
                 .lookupParams = {gSessao().gCodigoEmp},
                 .descriptionLabel = QStringLiteral("txtDescriçãoConta")};
}

}  // namespace vexqz::docs
