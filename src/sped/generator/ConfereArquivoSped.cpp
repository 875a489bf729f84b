/*
 * Checks a finished SPED file held in memory and collects every fault as a text instead of
 * stopping at the first. A first pass cuts the bytes into lines, matches them with the layout and
 * gathers the codes that block 0 defines per establishment. A second pass tests field forms and
 * references against those codes, and later loops compare the file's own counters and its 9900
 * list with what was counted. A line that fails in form, register or number of fields is reported
 * and left out of the later steps, so it is missing from their counts too.
 */
#include "sped/generator/ConfereArquivoSped.h"

#include <QDate>
#include <QHash>
#include <QRegularExpression>
#include <QSet>

#include "common/Documentos.h"

namespace vexqz {

namespace {

// Accepts ASCII 0 to 9 only, where QChar::isDigit would also take digits of other scripts. An
// empty text is not a number.
bool digitos(const QString& s) {
    for (QChar c : s)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    return !s.isEmpty();
}

bool ehData(const QString& campo) { return campo.startsWith(QLatin1String("DT_")); }

// The kind of a field is told by the start of its name, so a new amount field with another prefix
// goes unchecked until its prefix is added here.
bool ehNumero(const QString& campo) {
    static const char* const prefixos[] = {"VL_", "ALIQ_", "QUANT_", "QTD_", "SLD_", "REC_BRU_", "DET_VALOR", "PARC_OPER"};
    for (const char* p : prefixos)
        if (campo.startsWith(QLatin1String(p))) return true;
    return false;
}

bool ehChave(const QString& campo) {
    return campo == QLatin1String("CHV_NFE") || campo == QLatin1String("CHV_CTE") ||
           campo == QLatin1String("CHV_CTE_REF") || campo == QLatin1String("CHV_DOCe");
}

// The exact length comes first, so a number written with punctuation (18 characters for a CNPJ) is
// refused here.
bool cnpjValido(const QString& v) { return v.size() == 14 && CnpjValido(v) && !CpfCnpjRepetido(v); }
bool cpfValido(const QString& v) { return v.size() == 11 && CpfValido(v) && !CpfCnpjRepetido(v); }

// What block 0 defines for one establishment.
struct Cadastros {
    // Sets, so a code defined twice simply counts as defined.
    QSet<QString> participantes, itens, naturezas, unidades;
};

// With REG taken off, campos.at(i) is the value of the i-th field name in the layout; the first
// pass keeps a line only if both lists have the same size.
struct Linha {
    int numero = 0;
    QString registro;
    QStringList campos;       // after REG
    QString estabelecimento;  // CNPJ of the 0140 or X010 the line belongs to
};

}  // namespace

int DigitoChaveAcesso(const QString& chave43) {
    // Digits only: a letter weighed by its code (as the CNPJ's check does) would give a
    // digit, and a key with letters would pass.
    if (chave43.size() != 43 || !digitos(chave43)) return -1;
    // The weights run from the right: 2, 3, up to 9, then 2 again. For 42 zeros followed by a 1
    // the sum is 1 * 2 = 2, the remainder is 2 and the digit is 11 - 2 = 9.
    int soma = 0, peso = 2;
    for (qsizetype i = chave43.size() - 1; i >= 0; --i) {
        soma += (chave43.at(i).unicode() - '0') * peso;
        peso = peso == 9 ? 2 : peso + 1;
    }
    const int r = soma % 11;
    // Remainders 0 and 1 would give 11 and 10, which are not single digits, so both become 0. With
    // a last digit of 6 the sum is 12, the remainder 1 and the check digit 0.
    return r < 2 ? 0 : 11 - r;
}

// The length test must come first: it keeps at(43) inside the text.
bool ChaveAcessoValida(const QString& chave) {
    return chave.size() == 44 && digitos(chave) && DigitoChaveAcesso(chave.left(43)) == chave.at(43).unicode() - '0';
}

QStringList ConfereArquivoSped(const QByteArray& arquivo, const LayoutSped& layout) {
    QStringList faltas;
    // Register and text are filled in by one arg call, so a percent sign in a value quoted from
    // the file is not taken for a place marker.
    auto falta = [&](int linha, const QString& registro, const QString& texto) {
        faltas << QStringLiteral("linha %1 (%2): %3").arg(linha).arg(registro, texto);
    };
    if (arquivo.isEmpty()) return {QStringLiteral("arquivo vazio")};
    if (!arquivo.endsWith("\r\n")) faltas << QStringLiteral("a última linha não termina com CR LF");

    // First pass: the lines, their form and the establishment each belongs to.
    QVector<Linha> linhas;
    QHash<QString, Cadastros> cadastros;  // by establishment CNPJ
    // The union of all establishments, for lines that belong to none. Accounts (contas) are kept
    // once for the whole file.
    Cadastros todos;
    QSet<QString> contas;
    QString estabelecimento;
    // The final CR LF is cut off first, or the split would yield an empty extra line. For "A CR LF
    // B CR LF" the pieces are "A CR" and "B": each piece but the last still carries the CR tested
    // below.
    const QList<QByteArray> brutas = arquivo.left(arquivo.size() - (arquivo.endsWith("\r\n") ? 2 : 0)).split('\n');
    for (int i = 0; i < brutas.size(); ++i) {
        const int n = i + 1;
        QByteArray b = brutas.at(i);
        if (i + 1 < brutas.size()) {
            if (!b.endsWith('\r')) falta(n, QString(), QStringLiteral("linha sem CR LF"));
            else b.chop(1);
        }
        // Latin-1 turns each byte into one character, so the test below sees every byte of the
        // line.
        const QString texto = QString::fromLatin1(b);
        for (QChar c : texto)
            if (c.unicode() < 0x20 || c.unicode() == 0x7F) {
                falta(n, QString(), QStringLiteral("caractere de controle %1 no texto").arg(c.unicode()));
                break;
            }
        // The size test refuses a lone bar, which both starts and ends with one.
        if (texto.size() < 2 || !texto.startsWith(QLatin1Char('|')) || !texto.endsWith(QLatin1Char('|'))) {
            falta(n, QString(), QStringLiteral("linha fora da forma |REG|...|"));
            continue;
        }
        Linha l;
        l.numero = n;
        // For |0190|UN|UNIDADE| the split gives 0190, UN and UNIDADE; takeFirst moves 0190 to
        // registro and leaves two fields.
        l.campos = texto.mid(1, texto.size() - 2).split(QLatin1Char('|'));
        l.registro = l.campos.takeFirst();
        const auto perfil = layout.campos.constFind(l.registro);
        if (perfil == layout.campos.cend()) {
            falta(n, l.registro, QStringLiteral("registro fora do leiaute"));
            continue;
        }
        if (l.campos.size() != perfil->size()) {
            falta(n, l.registro, QStringLiteral("%1 campos, o leiaute tem %2").arg(l.campos.size()).arg(perfil->size()));
            continue;
        }
        // Finds a value by field name. A name the register lacks gives index -1, for which value()
        // returns an empty text.
        auto valor = [&](const char* campo) { return l.campos.value(int(perfil->indexOf(QLatin1String(campo)))); };
        if (l.registro == QLatin1String("0140")) {
            estabelecimento = valor("CNPJ");
            if (cadastros.contains(estabelecimento)) falta(n, l.registro, QStringLiteral("estabelecimento repetido"));
            // The bare index creates the entry, so an establishment that defines no codes is still
            // found when a later X010 names it.
            cadastros[estabelecimento];
        } else if (l.registro.at(0) != QLatin1Char('0') && l.registro.endsWith(QLatin1String("010")) &&
                   perfil->contains(QLatin1String("CNPJ"))) {
            // The layout must give the register a CNPJ field; one that ends in 010 without it
            // leaves the current establishment unchanged.
            estabelecimento = valor("CNPJ");
            if (!cadastros.contains(estabelecimento))
                falta(n, l.registro, QStringLiteral("estabelecimento %1 sem registro 0140").arg(estabelecimento));
        } else if (l.registro.endsWith(QLatin1String("001")) || l.registro == QLatin1String("0500") ||
                   l.registro == QLatin1String("0600")) {
            // A block opening, 0500 and 0600 end the establishment: the lines after them belong to
            // the company as a whole until the next 0140 or X010.
            estabelecimento.clear();
        }
        l.estabelecimento = estabelecimento;
        // Indexing creates a missing entry, so a CNPJ without 0140 is reported at its first X010
        // and not again. The comma expressions below add each code both to the establishment and
        // to the union.
        Cadastros& c = cadastros[estabelecimento];
        if (l.registro == QLatin1String("0150")) c.participantes << valor("COD_PART"), todos.participantes << valor("COD_PART");
        else if (l.registro == QLatin1String("0190")) c.unidades << valor("UNID"), todos.unidades << valor("UNID");
        else if (l.registro == QLatin1String("0200")) c.itens << valor("COD_ITEM"), todos.itens << valor("COD_ITEM");
        else if (l.registro == QLatin1String("0400")) c.naturezas << valor("COD_NAT"), todos.naturezas << valor("COD_NAT");
        else if (l.registro == QLatin1String("0500")) contas << valor("COD_CTA");
        linhas << l;
    }
    // first() and last() need at least one line.
    if (linhas.isEmpty()) return faltas;
    if (linhas.first().registro != QLatin1String("0000")) falta(1, linhas.first().registro, QStringLiteral("o arquivo não começa com 0000"));
    if (linhas.last().registro != QLatin1String("9999"))
        falta(linhas.last().numero, linhas.last().registro, QStringLiteral("o arquivo não termina com 9999"));

    // Second pass: field forms and references.
    QHash<QString, qint64> porRegistro, porBloco;
    for (const Linha& l : linhas) {
        ++porRegistro[l.registro];
        ++porBloco[l.registro.left(1)];
        const QStringList& nomes = layout.campos.value(l.registro);
        // A line without establishment may refer to a code of any of them. As all definitions were
        // gathered in the first pass, a reference may also stand before the line that defines its
        // code.
        const Cadastros& c = l.estabelecimento.isEmpty() ? todos : cadastros.value(l.estabelecimento);
        const bool definicao0 = l.registro.startsWith(QLatin1Char('0'));
        for (int i = 0; i < nomes.size(); ++i) {
            const QString& nome = nomes.at(i);
            const QString& v = l.campos.at(i);
            auto erro = [&](const QString& texto) { falta(l.numero, l.registro, nome + QStringLiteral(" ") + texto); };
            // An empty field is skipped: whether it is mandatory is not tested here.
            if (v.isEmpty()) continue;
            if (ehData(nome)) {
                // Eight digits are not enough: 31022025 has the right form, but QDate finds no 31
                // February.
                if (v.size() != 8 || !digitos(v) || !QDate::fromString(v, QStringLiteral("ddMMyyyy")).isValid())
                    erro(QStringLiteral("\"%1\" não é uma data DDMMAAAA").arg(v));
            } else if (ehNumero(nome)) {
                // 1234,56 and 0 pass; -1,00 and 1.234,56 and ,50 do not.
                static const QRegularExpression numero(QStringLiteral("^\\d+(,\\d+)?$"));
                if (!numero.match(v).hasMatch()) erro(QStringLiteral("\"%1\" não é um número com vírgula decimal").arg(v));
            } else if (nome == QLatin1String("CNPJ") || nome == QLatin1String("CNPJ_EST")) {
                if (!cnpjValido(v)) erro(QStringLiteral("%1 não é um CNPJ válido").arg(v));
            } else if (nome == QLatin1String("CPF")) {
                if (!cpfValido(v)) erro(QStringLiteral("%1 não é um CPF válido").arg(v));
            } else if (nome == QLatin1String("CNPJ_CPF")) {
                // Anything but 14 characters is tried as a CPF, so a value of 12 digits fails
                // there.
                if (!(v.size() == 14 ? cnpjValido(v) : cpfValido(v))) erro(QStringLiteral("%1 não é CNPJ nem CPF válido").arg(v));
            } else if (ehChave(nome)) {
                if (!ChaveAcessoValida(v)) erro(QStringLiteral("%1 não é uma chave de 44 dígitos válida").arg(v));
            } else if (nome == QLatin1String("COD_PART") && l.registro != QLatin1String("0150")) {
                // The register that defines a code is left out of the reference test, here and in
                // the branches below.
                if (!c.participantes.contains(v)) erro(QStringLiteral("%1 sem registro 0150").arg(v));
            } else if (nome == QLatin1String("COD_ITEM") && l.registro != QLatin1String("0200")) {
                if (!c.itens.contains(v)) erro(QStringLiteral("%1 sem registro 0200").arg(v));
            } else if (nome == QLatin1String("COD_NAT") && l.registro != QLatin1String("0400")) {
                if (!c.naturezas.contains(v)) erro(QStringLiteral("%1 sem registro 0400").arg(v));
            } else if ((nome == QLatin1String("UNID") && l.registro != QLatin1String("0190")) ||
                       nome == QLatin1String("UNID_INV")) {
                if (!c.unidades.contains(v)) erro(QStringLiteral("%1 sem registro 0190").arg(v));
            } else if (nome == QLatin1String("COD_CTA") && !(definicao0 && l.registro == QLatin1String("0500"))) {
                if (!contas.contains(v)) erro(QStringLiteral("%1 sem registro 0500").arg(v));
            }
        }
    }

    // Counts: X001, X990, 9900, 9990 and 9999.
    QSet<QString> listados;
    for (const Linha& l : linhas) {
        const QString bloco = l.registro.left(1);
        auto erro = [&](const QString& texto) { falta(l.numero, l.registro, texto); };
        if (l.registro == QLatin1String("9900")) {
            const QString r = l.campos.at(0);
            if (listados.contains(r)) erro(QStringLiteral("registro %1 listado duas vezes").arg(r));
            listados << r;
            // Text that is no number reads as 0 and so differs from the count of any register
            // present. A 9900 line may name an absent register, provided it says 0.
            if (l.campos.at(1).toLongLong() != porRegistro.value(r))
                erro(QStringLiteral("%1 conta %2 linhas, o arquivo tem %3").arg(r, l.campos.at(1)).arg(porRegistro.value(r)));
        } else if (l.registro == QLatin1String("9999")) {
            if (l.campos.at(0).toLongLong() != linhas.size())
                erro(QStringLiteral("conta %1 linhas, o arquivo tem %2").arg(l.campos.at(0)).arg(linhas.size()));
        } else if (l.registro.endsWith(QLatin1String("990"))) {
            // The block count covers the opening and closing lines; for 9990 it takes in 9999 as
            // well, whose first character is also 9.
            if (l.campos.at(0).toLongLong() != porBloco.value(bloco))
                erro(QStringLiteral("conta %1 linhas, o bloco tem %2").arg(l.campos.at(0)).arg(porBloco.value(bloco)));
        } else if (l.registro.endsWith(QLatin1String("001")) && bloco != QLatin1String("0")) {
            // The opening and closing lines make two, so a block of 2 lines must say 1 (no data)
            // and one of 3 must say 0.
            const bool semDados = porBloco.value(bloco) <= 2;
            if (l.campos.at(0) != (semDados ? QLatin1String("1") : QLatin1String("0")))
                erro(QStringLiteral("IND_MOV %1 para um bloco de %2 linhas").arg(l.campos.at(0)).arg(porBloco.value(bloco)));
        }
    }
    // A QHash has no fixed order, so these texts can come out in a different order from one run to
    // the next.
    for (auto it = porRegistro.cbegin(); it != porRegistro.cend(); ++it)
        if (!listados.contains(it.key())) faltas << QStringLiteral("registro %1 sem linha 9900").arg(it.key());

    // Block 9 lists the profile's registers, in its order, each once: the 0145 ones only
    // when the file has 0145 lines, F500, F525 and 1900 only for a consolidated criterion
    // (IND_REG_CUM 1 or 2), then 9001 and block 9's own three.
    QString indRegCum;
    for (const Linha& l : linhas)
        if (l.registro == QLatin1String("0110"))
            indRegCum = l.campos.value(int(layout.campos.value(l.registro).indexOf(QLatin1String("IND_REG_CUM"))));
    const bool consolidada = indRegCum == QLatin1String("1") || indRegCum == QLatin1String("2");
    QStringList esperados;
    for (const Registro9900& r : layout.lista9900()) {
        if (r.condicao == Condicao9900::Com0145 && porRegistro.value(QStringLiteral("0145")) == 0) continue;
        if (r.condicao == Condicao9900::Consolidada && !consolidada) continue;
        esperados << r.registro;
    }
    esperados << QStringLiteral("9001") << QStringLiteral("9900") << QStringLiteral("9990") << QStringLiteral("9999");
    QStringList lista;
    for (const Linha& l : linhas)
        if (l.registro == QLatin1String("9900")) lista << l.campos.at(0);
    if (lista != esperados) {
        int i = 0;
        while (i < lista.size() && i < esperados.size() && lista.at(i) == esperados.at(i)) ++i;
        faltas << QStringLiteral("bloco 9 lista %1 registros, o leiaute %2; primeira diferença na linha 9900 %3: %4 <> %5")
                      .arg(lista.size())
                      .arg(esperados.size())
                      .arg(i + 1)
                      .arg(lista.value(i, QStringLiteral("(nenhum)")), esperados.value(i, QStringLiteral("(nenhum)")));
    }
    // Taken from the layout's blocks, not from its field lists, so a register must belong to a
    // block to be accepted here. As listados is a set, each stray one is told once.
    QSet<QString> doLeiaute;
    for (const BlocoLayout& b : layout.blocos)
        for (const QString& r : b.registros) doLeiaute << r;
    for (const QString& r : listados)
        if (!doLeiaute.contains(r)) faltas << QStringLiteral("9900 lista %1, que o leiaute não tem").arg(r);
    return faltas;
}

}  // namespace vexqz
