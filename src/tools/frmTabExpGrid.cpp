/*
 * Turns a grid into ISO-8859-1 text and writes it to a file, either from the export window or
 * through static calls that need no window. The bytes come from conteudo; grava sends them to disk
 * and turns a file error into a result and a text; gera reads the window's choices, checks them
 * and calls grava. The grid belongs to the query window, which can close first, so it is checked
 * when the export opens and again on each generation.
 */
#include "tools/frmTabExpGrid.h"

#include <QCheckBox>
#include <QFile>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "common/Texto.h"
#include "files/ArquivoSaida.h"
#include "files/DatabaseFiles.h"
#include "platform/DialogService.h"
#include "platform/FlexGrid.h"
#include "shell/WindowRegistry.h"

namespace vexqz {

namespace {

// A trimmed text and whether its blanks go on the left, taken from the grid once so that the later
// passes over the text need not ask the grid again.
struct Celula {
    QString texto;
    bool direita = false;
};

}  // namespace

// Works in passes: pick the visible columns, copy the cells, strip accents, measure, then join.
// Measuring comes after the accents are gone, so the widths fit the text that is really written.
QByteArray frmTabExpGrid::conteudo(const FlexGrid* grid, Formato formato, const QString& delimitador,
                                   bool semAcentos, int* substituidos) {
    // Zeroed before the null check, so a caller without a grid still reads a count of 0.
    if (substituidos) *substituidos = 0;
    if (!grid) return {};
    QList<int> colunas;
    for (int c = 0; c < grid->cols(); ++c)
        if (grid->colWidth(c) > 0) colunas << c;

    // The heading row, then the data rows, as the grid shows them.
    QList<QList<Celula>> linhas;
    // Tests the one alignment bit, because the value also carries vertical flags: AlignRight with
    // AlignVCenter is 0x82, which an equality test would miss.
    auto direita = [](int alinhamento) { return (alinhamento & Qt::AlignRight) != 0; };
    QList<Celula> cabecalho;
    for (int c : colunas) {
        const QTableWidgetItem* h = grid->horizontalHeaderItem(c);
        cabecalho << Celula{grid->heading(c).trimmed(), h && direita(h->textAlignment())};
    }
    linhas << cabecalho;
    for (int r = 0; r < grid->rows(); ++r) {
        QList<Celula> linha;
        for (int c : colunas) {
            // A cell never filled has no item; the null test below then makes it left-aligned
            // instead of dereferencing it.
            const QTableWidgetItem* it = grid->item(r, c);
            linha << Celula{grid->textMatrix(r, c).trimmed(), it && direita(it->textAlignment())};
        }
        linhas << linha;
    }
    if (semAcentos)
        for (auto& linha : linhas)
            for (Celula& cel : linha) cel.texto = RemoveAcentos(cel.texto);

    // The heading counts too: with heading "Valor" and cells "10" and "1234567" the width is 7,
    // and a right-aligned "10" gets five blanks before it. In the delimited format the widths stay
    // 0 and are not read.
    QList<int> larguras(colunas.size(), 0);
    if (formato == Formato::TamanhoFixo)
        for (const auto& linha : linhas)
            for (int i = 0; i < linha.size(); ++i) larguras[i] = qMax(larguras[i], int(linha[i].texto.size()));

    QString texto;
    for (const auto& linha : linhas) {
        for (int i = 0; i < linha.size(); ++i) {
            const Celula& cel = linha[i];
            if (formato == Formato::Delimitado) {
                // Put before each cell but the first, so no line ends in a delimiter.
                if (i > 0) texto += delimitador;
                texto += cel.texto;
            } else {
                texto += cel.direita ? cel.texto.rightJustified(larguras[i]) : cel.texto.leftJustified(larguras[i]);
            }
        }
        texto += QStringLiteral("\r\n");
    }
    return CodificaLatin1(texto, substituidos);
}

bool frmTabExpGrid::grava(const QString& caminho, const FlexGrid* grid, Formato formato, const QString& delimitador,
                          bool semAcentos, QString* erro) {
    // Only ErroArquivo becomes a false result; another exception passes on to the caller.
    try {
        ArquivoSaida::gravaInteiro(caminho, conteudo(grid, formato, delimitador, semAcentos));
        return true;
    } catch (const ErroArquivo& e) {
        if (erro) *erro = e.texto();
        return false;
    }
}

frmTabExpGrid::frmTabExpGrid(FlexGrid* origem, QWidget* parent) : QWidget(parent), m_origem(origem) {
    setObjectName(QStringLiteral("frmTabExpGrid"));
    setWindowTitle(QStringLiteral("Gera Arquivo da Consulta"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    auto* linhaArquivo = new QHBoxLayout;
    m_arquivo = new QLineEdit(this);
    m_arquivo->setObjectName(QStringLiteral("txtArquivo"));
    // Room for a path, as the file generators give their file name.
    m_arquivo->setMinimumWidth(fontMetrics().horizontalAdvance(QLatin1Char('0')) * 50);
    auto* procurar = new QPushButton(QStringLiteral("..."), this);
    procurar->setObjectName(QStringLiteral("cmdProcurar"));
    linhaArquivo->addWidget(m_arquivo);
    linhaArquivo->addWidget(procurar);
    form->addRow(QStringLiteral("Arquivo"), linhaArquivo);
    m_delimitado = new QRadioButton(QStringLiteral("&Delimitado"), this);
    m_delimitado->setObjectName(QStringLiteral("optDelimitado"));
    m_fixo = new QRadioButton(QStringLiteral("&Tamanho Fixo"), this);
    m_fixo->setObjectName(QStringLiteral("optTamanhoFixo"));
    m_delimitado->setChecked(true);
    auto* linhaFormato = new QHBoxLayout;
    linhaFormato->addWidget(m_delimitado);
    linhaFormato->addWidget(m_fixo);
    form->addRow(QStringLiteral("Formato"), linhaFormato);
    m_delimitador = new QLineEdit(QStringLiteral(";"), this);
    m_delimitador->setObjectName(QStringLiteral("txtDelimitador"));
    m_delimitador->setMaxLength(5);
    form->addRow(QStringLiteral("Delimitador"), m_delimitador);
    m_semAcentos = new QCheckBox(QStringLiteral("&Sem acentos"), this);
    m_semAcentos->setObjectName(QStringLiteral("chkSemAcentos"));
    form->addRow(QString(), m_semAcentos);
    layout->addLayout(form);
    auto* botoes = new QHBoxLayout;
    auto* gerar = new QPushButton(QStringLiteral("&Gerar"), this);
    gerar->setObjectName(QStringLiteral("cmdGerar"));
    auto* fim = new QPushButton(QStringLiteral("&Fim"), this);
    fim->setObjectName(QStringLiteral("cmdFim"));
    botoes->addStretch();
    botoes->addWidget(gerar);
    botoes->addWidget(fim);
    layout->addLayout(botoes);
    // Fixed width uses no delimiter, so its field is greyed out. The field starts enabled, which
    // matches the format checked at the start.
    connect(m_fixo, &QRadioButton::toggled, m_delimitador, [this](bool fixo) { m_delimitador->setEnabled(!fixo); });
    connect(procurar, &QPushButton::clicked, this, [this] {
        const QString escolhido = DialogService::instance().saveFile(this, windowTitle(), m_arquivo->text(),
                                                                     QStringLiteral("Arquivos texto (*.txt);;Todos (*)"));
        // A cancelled dialog returns an empty name, and the one already typed is kept.
        if (!escolhido.isEmpty()) m_arquivo->setText(escolhido);
    });
    connect(gerar, &QPushButton::clicked, this, [this] { gera(); });
    connect(fim, &QPushButton::clicked, this, &QWidget::close);
}

frmTabExpGrid* frmTabExpGrid::abre(FlexGrid* origem) {
    if (!origem || origem->rows() < 1) {
        DialogService::instance().message(origem, kMsgDadosInsuficientes, MsgIcon::None);
        return nullptr;
    }
    auto* janela = new frmTabExpGrid(origem);
    // The window deletes itself when closed, so the returned pointer must not be used after that.
    janela->setAttribute(Qt::WA_DeleteOnClose);
    WindowHost::showChild(janela);
    return janela;
}

bool frmTabExpGrid::gera() {
    // The query window may have been closed meanwhile: its grid went with it.
    if (!m_origem || m_origem->rows() < 1) {
        DialogService::instance().message(this, kMsgDadosInsuficientes, MsgIcon::None);
        return false;
    }
    // A blank name asks for one here; cancelling that dialog ends quietly with false, while the
    // other failures tell the user why.
    QString caminho = m_arquivo->text().trimmed();
    if (caminho.isEmpty()) {
        caminho = DialogService::instance().saveFile(this, windowTitle(), {}, QStringLiteral("Arquivos texto (*.txt);;Todos (*)"));
        if (caminho.isEmpty()) return false;
        m_arquivo->setText(caminho);
    }
    // Asked before the write, so a refused path is never opened; an empty text means no objection.
    if (const QString recusa = outputRefusal(caminho); !recusa.isEmpty()) {
        avisa(recusa, this);
        return false;
    }
    const Formato formato = m_fixo->isChecked() ? Formato::TamanhoFixo : Formato::Delimitado;
    if (QString erro; !grava(caminho, m_origem, formato, m_delimitador->text(), m_semAcentos->isChecked(), &erro)) {
        avisa(erro, this);
        return false;
    }
    informa(QStringLiteral("Arquivo gerado com sucesso"), this);
    return true;
}

}  // namespace vexqz
