#include "sped/registers/goodsnotes/NfeImportReport.h"

#include "common/Session.h"
#include "common/Texto.h"

namespace vexqz {

namespace {
QStringList cabecalho(const QString& arquivo) {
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

QString total(const QString& rotulo, int n) {
    QString l;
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

void NfeImportReport::defineArquivo(const QString& nome) { m_frame.setHeadingLines(cabecalho(nome)); }

void NfeImportReport::ImprimeOcorrencia(const QString& texto, const QString& tipo, bool ultima) {
    if (tipo == QLatin1String("Certo")) {
        m_frame.addLine(linhaEntrada(QStringLiteral("IMPORTADO COM SUCESSO"), padTexto(texto, 100)));
        ++m_certos;
    } else if (tipo == QLatin1String("Erro")) {
        m_frame.addLine(linhaEntrada(QStringLiteral("ERRO NA IMPORTAÇÃO"), padTexto(texto, 100)));
        ++m_erros;
    } else if (tipo == QLatin1String("Rejeitado")) {
        m_frame.addLine(linhaEntrada(QStringLiteral("IMPORTAÇÃO REJEITADA"), padTexto(texto, 100)));
        ++m_rejeitados;
    } else if (tipo == QLatin1String("Mensagem")) {
        m_frame.addLine(linhaEntrada(QStringLiteral("STATUS"), texto));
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
