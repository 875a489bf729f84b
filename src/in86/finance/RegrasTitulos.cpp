/*
 * Plain functions over the register code, the one-letter operation type and the amounts of a
 * title; they keep no state and read no database. A register code other than "CR" is handled as
 * payables. Rules answer with the refusal text, empty meaning accepted, and the conversion gets
 * its quotes through the caller's callback.
 */
#include "in86/finance/RegrasTitulos.h"

namespace vexqz::in86 {

using namespace Qt::StringLiterals;

QString LetraRegistroTitulos(const QString& registro) { return registro == u"CR"_s ? u"R"_s : u"P"_s; }

QString NomeRegistroTitulos(const QString& registro) {
    return registro == u"CR"_s ? u"Contas a Receber"_s : u"Contas a Pagar"_s;
}

QString DescricaoOperacaoTitulo(const QString& tipo) {
    if (tipo == u"C"_s) return u"Cadastramento inicial do Título"_s;
    if (tipo == u"P"_s) return u"Pagamento"_s;
    if (tipo == u"R"_s) return u"Recebimento"_s;
    if (tipo == u"B"_s) return u"Outras Baixas"_s;
    return {};
}

QString RegraTipoOperacao(const QString& tipo, const QString& registro) {
    // Only the first letter counts; an empty text has no description and is refused with the
    // unknown letters.
    const QString t = tipo.left(1);
    if (DescricaoOperacaoTitulo(t).isEmpty()) return u"Informe o Tipo da Operação conforme opções."_s;
    const bool receber = registro == u"CR"_s;
    if (t == u"P"_s && receber) return u"Opção inválida para o Contas a Receber"_s;
    if (t == u"R"_s && !receber) return u"Opção inválida para o Contas a Pagar"_s;
    return {};
}

QString MsgChaveOutroRegistro(const QString& registro) {
    return registro == u"CR"_s ? u"Registro cadastrado no Contas a Pagar, verifique e corrija."_s
                               : u"Registro cadastrado no Contas a Receber, verifique e corrija."_s;
}

Valor ValorLiquidoParcela(const ParcelaTitulo& p) {
    return p.valor + p.multa + p.juros + p.outrosCreditos - p.irrf - p.inss - p.csll - p.cofins - p.pis - p.iss -
           p.outrosDebitos - p.desconto;
}

ConversaoTitulo ConverteTitulo(Valor operacao, Valor original, const QString& moeda, const QString& moedaPadrao,
                               int data, const LeitorCotacao& cotacao) {
    ConversaoTitulo c{operacao, original, false};
    const QString m = moeda.trimmed();
    if (m.isEmpty() || m == moedaPadrao.trimmed()) return c;
    bool semPadrao = false;
    // The missing-quote flag of the company's currency goes to a local and is dropped, so it
    // cannot stop the conversion.
    const Valor padrao = cotacao(moedaPadrao, data, &semPadrao);
    const Valor documento = cotacao(moeda, data, &c.semCotacao);
    if (c.semCotacao) return c;
    if (padrao.raw() <= 0 || padrao == documento) return c;
    // Multiplied first, then divided: 100 at quotes 5 and 2 gives 500 / 2 = 250.
    c.operacao = (operacao * documento) / padrao;
    c.original = (original * documento) / padrao;
    return c;
}

}  // namespace vexqz::in86
