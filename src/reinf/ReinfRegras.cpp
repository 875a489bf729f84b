/*
 * Checks and normalises what is typed for the EFD-Reinf registers, and turns stored codes into the
 * list texts that show them. A validator answers a Recusa, and one that normalises writes the
 * result back through its reference or pointer only when it accepts, so a refused field keeps what
 * was typed. The inscriptions share one route: the digits are picked out, zeros are filled on the
 * left, and the filled text is then checked. Codes are looked up by the characters that open each
 * list text.
 */
#include "reinf/ReinfRegras.h"

#include <QDate>

#include "common/Dates.h"
#include "common/Documentos.h"
#include "sped/registers/goodsnotes/NfpSuporte.h"
#include "common/Regras.h"

namespace vexqz::reinf {

namespace {
// Compares the first `largura` characters of each entry with the whole code, so the code must come
// at exactly that width. The first match wins and an empty text means not found, which
// validaIndicativoSuspensao uses to refuse unknown codes.
QString codigoDaLista(const QStringList& lista, const QString& codigo, int largura) {
    for (const QString& t : lista)
        if (t.left(largura) == codigo) return t;
    return {};
}

QString zerosEsquerda(const QString& digitos, int largura) { return zeros(digitos, largura); }

// The digits of what was typed (a mask's punctuation and blanks left out).
QString digitosDe(const QString& t) {
    QString out;
    // Compared with ASCII 0 to 9 on purpose: QChar::isDigit would also let the digits of other
    // scripts through.
    for (QChar c : t)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) out += c;
    return out;
}
// The number the construction indicator asks of the taker ("CNPJ" or "CNO"), in its words.
QString pedidoDaObra(const QString& numero) {
    return QStringLiteral("Para o indicativo de obra selecionado deverá ser informado o ") + numero;
}
}  // namespace

const QStringList& textosStatus() {
    // Built on the first call and kept for the whole run, so the returned reference stays valid.
    // textoStatus matches on the first character, hence an entry must open with its code.
    static const QStringList l{QStringLiteral("1-Enviar"), QStringLiteral("2-Enviado"), QStringLiteral("3-Alterar"),
                               QStringLiteral("4-Excluir"), QStringLiteral("5-Encerrado")};
    return l;
}

QString textoStatus(const QString& codigo) { return codigoDaLista(textosStatus(), codigo.trimmed(), 1); }

// Expects the bare code: a list text such as "1-Enviar" matches none of the three. 2 and 5 answer
// false, and so does a blank or unknown code.
bool statusZeraUltimoEnvio(const QString& codigo) {
    return codigo == QLatin1String("1") || codigo == QLatin1String("3") || codigo == QLatin1String("4");
}

const QStringList& textosIndicativoSuspensao() {
    static const QStringList l{
        QStringLiteral("01-Liminar em Mandado de Segurança"),
        QStringLiteral("02-Depósito Judicial do Montante Integral"),
        QStringLiteral("03-Depósito Administrativo do Montante Integral"),
        QStringLiteral("04-Antecipação de Tutela"),
        QStringLiteral("05-Liminar em Medida Cautelar"),
        QStringLiteral("08-Sentença em Mandado de Segurança Favorável ao Contribuinte"),
        QStringLiteral("09-Sentença em Ação Ordinária Favorável ao Contribuinte e Confirmada pelo TRF"),
        QStringLiteral("10-Acórdão do TRF Favorável ao Contribuinte"),
        QStringLiteral("11-Acórdão do STJ em Recurso Especial Favorável ao Contribuinte"),
        QStringLiteral("12-Acórdão do STF em Recurso Extraordinário Favorável ao Contribuinte"),
        QStringLiteral("13-Sentença 1ª instância não transitada em julgado com efeito suspensivo"),
        QStringLiteral("90-Decisão Definitiva a favor do contribuinte"),
        QStringLiteral("92-Sem suspensão da exigibilidade")};
    return l;
}

QString textoIndicativoSuspensao(const QString& codigo) {
    return codigoDaLista(textosIndicativoSuspensao(), codigo.trimmed(), 2);
}

const QStringList& textosIndicativoObra() {
    static const QStringList l{
        QStringLiteral("0-Não é obra de construção civil ou não está sujeita a matrícula de obra"),
        QStringLiteral("1-Obra de Construção Civil - Empreitada Total"),
        QStringLiteral("2-Obra de Construção Civil - Empreitada Parcial")};
    return l;
}

QString textoIndicativoObra(const QString& codigo) { return codigoDaLista(textosIndicativoObra(), codigo, 1); }

// Whatever is not "1" comes out as "J", a blank type included.
QString letraTipoProcesso(const QString& tipo) {
    return tipo == QLatin1String("1") ? QStringLiteral("A") : QStringLiteral("J");
}

std::optional<QString> codigoServico(const QString& texto) {
    const QString t = texto.trimmed();
    // Tested after the trim and before the fill: a blank between digits refuses the code, "1234"
    // becomes "000001234", and ten digits are refused rather than cut.
    if (t.isEmpty() || !allDigits(t) || t.size() > 9) return std::nullopt;
    return zerosEsquerda(t, 9);
}

// List text and bare code are taken alike because only the first two characters count. The code
// must be in the list before the process type narrows it: "1" leaves 03, 90 and 92, "2" takes all
// but 03, and another type narrows nothing. `codigo` may be null when only the check is wanted.
Recusa validaIndicativoSuspensao(const QString& tipoProcesso, const QString& texto, QString* codigo) {
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return {QStringLiteral("Indicativo de suspensão da exigibilidade deverá ser informado"), MsgIcon::Warning};
    const QString c = t.left(2);
    // A single digit such as "3" is refused here, not read as 03.
    if (c.size() < 2 || !allDigits(c) || textoIndicativoSuspensao(c).isEmpty())
        return {QStringLiteral("Indicativo de suspensão da exigibilidade inválido, verifique e corrija"),
                MsgIcon::Warning};
    if (tipoProcesso == QLatin1String("1") && c != QLatin1String("03") && c != QLatin1String("90") &&
        c != QLatin1String("92"))
        return {QStringLiteral("Para processo do tipo Administrativo o Indicativo de suspensão deverá ser 03, 90 ou "
                               "92. Verifique e corrija"),
                MsgIcon::None};
    if (tipoProcesso == QLatin1String("2") && c == QLatin1String("03"))
        return {QStringLiteral("Para processo do tipo Judicial o Indicativo de suspensão não poderá ser 03. Verifique "
                               "e corrija"),
                MsgIcon::None};
    if (codigo) *codigo = c;
    return {};
}

bool depositoAposIndicativo(const QString& codigo, bool atual) {
    if (codigo == QLatin1String("90")) return false;
    if (codigo == QLatin1String("02") || codigo == QLatin1String("03")) return true;
    return atual;
}

QString codigoTipoTomador(TipoTomador tipo) {
    return tipo == TipoTomador::Juridica ? QStringLiteral("1") : QStringLiteral("4");
}

// Kind and construction indicator must agree before the number is looked at: a CNPJ goes with 0, a
// CNO with 1 or 2. On a mismatch the message asks for the number the indicator calls for.
Recusa validaTomador(const QString& tipoNota, TipoTomador tipo, const QString& indObra, const QString& cnpjUnidade,
                     QString& inscricao) {
    if (tipo == TipoTomador::Juridica) {
        if (indObra != QLatin1String("0"))
            return {pedidoDaObra(QStringLiteral("CNO"))};
        // For "E" the typed number is not read at all; the unit's CNPJ replaces it in `inscricao`
        // when valid.
        QString v = zerosEsquerda(digitosDe(tipoNota == QLatin1String("E") ? cnpjUnidade : inscricao), 14);
        // Fourteen zeros satisfy the CNPJ check-digit arithmetic, so they are refused by a
        // comparison of their own.
        if (v == QString(14, QLatin1Char('0')) || !CnpjValido(v)) return {QStringLiteral("CNPJ inválido")};
        inscricao = v;
        return {};
    }
    if (indObra != QLatin1String("1") && indObra != QLatin1String("2"))
        return {pedidoDaObra(QStringLiteral("CNPJ"))};
    const QString v = zerosEsquerda(digitosDe(inscricao), 12);
    if (v == QString(12, QLatin1Char('0'))) return {QStringLiteral("CNO inválido")};
    inscricao = v;
    return {};
}

// Unlike validaTomador, this measures the digits before any fill, so eleven digits are refused as
// a CNPJ even where leading zeros would make them one. `inscricao` is const here: clearing it is
// left to the caller.
Recusa tomadorNoTipo(TipoTomador tipo, bool pelaObra, const QString& inscricao) {
    const QString d = digitosDe(inscricao);
    const bool juridica = tipo == TipoTomador::Juridica;
    if (d.isEmpty()) return {};
    // && binds tighter than ?:, so each branch is a whole condition: length, check digits and not
    // all zeros for a CNPJ, length and not all zeros for a CNO.
    if (juridica ? d.size() == 14 && CnpjValido(d) && d != QString(14, QLatin1Char('0'))
                 : d.size() == 12 && d != QString(12, QLatin1Char('0')))
        return {};
    const QString numero = juridica ? QStringLiteral("CNPJ") : QStringLiteral("CNO");
    if (pelaObra) return {pedidoDaObra(numero)};
    return {QStringLiteral("O número informado não é um %1. Informe o %1 do tomador dos serviços.").arg(numero)};
}

Recusa validaCnpjPrestador(QString& cnpj) {
    const QString v = zerosEsquerda(digitosDe(cnpj), 14);
    if (v == QString(14, QLatin1Char('0')) || !CnpjValido(v)) return {QStringLiteral("CNPJ inválido")};
    cnpj = v;
    return {};
}

Recusa validaMes(QString& mmyyyy) {
    const Recusa periodo{QStringLiteral("Período inválido, informe o mês e o ano"), MsgIcon::None};
    QString t = mmyyyy;
    t.remove(QLatin1Char('/'));
    t = t.trimmed();
    if (t.size() < 4 || !allDigits(t)) return periodo;
    // "0324" splits into month 03 and year 24, and only the year goes through AnoComSeculo.
    if (t.size() == 4) t = t.left(2) + AnoComSeculo(t.mid(2));
    const QString mes = t.left(2);
    // Text comparison is enough for two digits: "00" falls below "01" and "13" above "12".
    if (mes < QLatin1String("01") || mes > QLatin1String("12"))
        return {QStringLiteral("Mês inválido, verifique e corrija"), MsgIcon::Warning};
    // Five digits, or more than six, pass the first test and stop here. Day 1 only completes the
    // date, so that QDate can refuse a year such as 0000.
    if (t.size() != 6 || !QDate(t.mid(2).toInt(), mes.toInt(), 1).isValid()) return periodo;
    mmyyyy = t;
    return {};
}

// Cuts by position without a check, so the month must have passed validaMes: "032024" gives
// "202403", whose text order is date order.
QString mesParaBanco(const QString& mmyyyy) { return mmyyyy.mid(2, 4) + mmyyyy.left(2); }
QString mesDoBanco(const QString& yyyymm) { return yyyymm.mid(4, 2) + yyyymm.left(4); }

Recusa validaValor(QString& texto, bool positivo, const QString& naoNumerico, const QString& foraDaFaixa) {
    const std::optional<nfp::Numero> n = nfp::Numero::le(texto.trimmed());
    // The blank test stands beside the parse result, so an empty field gets naoNumerico whatever
    // the parser makes of it.
    if (texto.trimmed().isEmpty() || !n) return {naoNumerico, MsgIcon::None};
    if (n->negativo() || (positivo && n->zero()) || n->acimaDoLimite()) return {foraDaFaixa, MsgIcon::None};
    texto = n->mostra(2);
    return {};
}

// Refuses nothing, so run validaValor first where a typing mistake must not count as zero.
Valor valorDigitado(const QString& texto) {
    const std::optional<nfp::Numero> n = nfp::Numero::le(texto.trimmed());
    return n ? n->valor().arredondado(2) : Valor();
}

}  // namespace vexqz::reinf
