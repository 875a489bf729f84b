/*
 * Turns the outcome of each import entry into fixed-column lines of a paged frame and counts the
 * outcomes as they pass. The constructor sets title, date and an empty heading, and defineArquivo
 * then replaces the heading as files change. ImprimeOcorrencia maps a kind to a label, and entrada
 * wraps the text and adds the lines. The call with ultima set must come last, since the totals
 * print from the counters as they stand then.
 */
#include "sped/registers/goodsnotes/NfeImportReport.h"

#include "common/Session.h"
#include "common/Texto.h"

namespace vexqz {

namespace {
QStringList cabecalho(const QString& arquivo) {
    // SITUAÇÃO and its 23 blanks fill 31 columns, so DESCRITIVO starts at the 32nd, where
    // linhaEntrada puts the text.
    return {QString(),
            QStringLiteral("ARQUIVO IMPORTADO: ") + padTexto(arquivo, 30),
            QString(),
            QStringLiteral("SITUAÇÃO") + QString(23, QLatin1Char(' ')) + QStringLiteral("DESCRITIVO") +
                QString(91, QLatin1Char(' '))};
}

QString linhaEntrada(const QString& rotulo, const QString& texto) {
    QString l;
    ReportFrame::putAt(l, 1, rotulo);
    ReportFrame::putAt(l, 32, texto);
    return l;
}

// The description column holds 100 characters: a longer text goes on in the lines below it,
// broken at a blank where there is one, so the report shows every message whole.
QStringList partesDescricao(const QString& texto) {
    constexpr int kLargura = 100;
    QStringList partes;
    QString resto = texto;
    while (resto.size() > kLargura) {
        // The search starts at index 100, so a blank right after 100 full characters still counts.
        int corte = int(resto.lastIndexOf(QLatin1Char(' '), kLargura));
        // Without a blank, or with one only at the start, the cut is at 100, so each pass shortens
        // the rest: 250 unbroken characters give 100, 100 and 50.
        if (corte <= 0) corte = kLargura;
        partes << resto.left(corte);
        resto = resto.mid(corte).trimmed();
    }
    // An empty text still gives one part, so its label is printed.
    partes << resto;
    return partes;
}

QString total(const QString& rotulo, int n) {
    QString l;
    // The labels have 22 characters, which leaves room for 8 digits before right(30) cuts the
    // label's start.
    ReportFrame::putAt(l, 5, (rotulo + QString::number(n)).right(30));
    return l;
}
}  // namespace

NfeImportReport::NfeImportReport(const QString& tituloMenu, const QString& empresa, const QDateTime& quando)
    : m_frame({PrefixoTitulo(tituloMenu) + empresa,
               QStringLiteral("IMPORTAÇÃO DE NOTAS FISCAIS ELETRÓNICAS - Validação de Formato")},
              QPageLayout::Landscape, kColunas) {
    m_frame.setDateTime(quando);
    m_frame.setDateFormat(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    m_frame.setHeadingLines(cabecalho(QString()));
}

void NfeImportReport::entrada(const QString& rotulo, const QString& texto) {
    const QStringList partes = partesDescricao(texto);
    m_frame.ensureRoom(int(partes.size()));
    for (int i = 0; i < partes.size(); ++i)
        m_frame.addLine(linhaEntrada(i == 0 ? rotulo : QString(), padTexto(partes[i], 100)));
}

void NfeImportReport::defineArquivo(const QString& nome) { m_frame.setHeadingLines(cabecalho(nome)); }

void NfeImportReport::ImprimeOcorrencia(const QString& texto, const QString& tipo, bool ultima) {
    if (tipo == QLatin1String("Certo")) {
        entrada(QStringLiteral("IMPORTADO COM SUCESSO"), texto);
        ++m_certos;
    } else if (tipo == QLatin1String("Erro")) {
        entrada(QStringLiteral("ERRO NA IMPORTAÇÃO"), texto);
        ++m_erros;
    } else if (tipo == QLatin1String("Rejeitado")) {
        entrada(QStringLiteral("IMPORTAÇÃO REJEITADA"), texto);
        ++m_rejeitados;
    } else if (tipo == QLatin1String("Mensagem")) {
        // Printed but not counted, so status lines stay out of the total read.
        entrada(QStringLiteral("STATUS"), texto);
    }
    if (!ultima) return;
    // The totals need ten lines on the page.
    m_frame.ensureRoom(10);
    m_frame.addBlank();
    m_frame.addRule();
    m_frame.addLine(total(QStringLiteral("Total Reg. Certos    :"), m_certos));
    m_frame.addBlank();
    m_frame.addLine(total(QStringLiteral("Total Reg. Errados   :"), m_erros));
    m_frame.addBlank();
    m_frame.addLine(total(QStringLiteral("Total Reg. Rejeitados:"), m_rejeitados));
    m_frame.addBlank();
    m_frame.addLine(total(QStringLiteral("Total Reg. Lidos     :"), m_certos + m_erros + m_rejeitados));
    m_frame.addRule();
}

}  // namespace vexqz
