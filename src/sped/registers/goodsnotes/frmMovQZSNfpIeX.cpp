#include "sped/registers/goodsnotes/frmMovQZSNfpIeX.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/Dates.h"
#include "common/Session.h"
#include "run/LongRun.h"
#include "platform/DialogService.h"
#include "platform/ReportFrame.h"
#include "shell/WindowRegistry.h"

namespace vexqz {

namespace {
// The caption of the register's menu entry, which heads the report.
const QString kTituloMenuNotas = QStringLiteral("1.3.2.1.2- Notas Fiscais, Avulsas, de Produtor e NF-e ");
}  // namespace

frmMovQZSNfpIeX::frmMovQZSNfpIeX(QWidget* opener, QWidget* parent) : FormWindow(parent), m_opener(opener) {
    setObjectName(QStringLiteral("frmMovQZSNfpIeX"));
    setWindowTitle(CaptionJanela(titulo()));
    auto* raiz = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    raiz->addLayout(g);
    Dir1 = new QLineEdit(this);
    Dir1->setObjectName(QStringLiteral("Dir1"));
    cmdPasta = novoBotao(QStringLiteral("cmdPasta"), QStringLiteral("..."));
    File1 = new QListWidget(this);
    File1->setObjectName(QStringLiteral("File1"));
    chkDuplicata = new QCheckBox(QStringLiteral("Só NF com duplicata"), this);
    chkDuplicata->setObjectName(QStringLiteral("chkDuplicata"));
    ChkImpNFS = new QCheckBox(QStringLiteral("Imprimir Relatório?"), this);
    ChkImpNFS->setObjectName(QStringLiteral("ChkImpNFS"));
    lstOcorrencias = new QListWidget(this);
    lstOcorrencias->setObjectName(QStringLiteral("lstOcorrências"));
    // Each message whole: long ones wrap inside the list instead of running past its edge.
    lstOcorrencias->setWordWrap(true);
    lstOcorrencias->setTextElideMode(Qt::ElideNone);
    lstOcorrencias->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lstOcorrencias->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);

    g->addWidget(novoRotulo(QStringLiteral("lblPasta"), QStringLiteral("Pasta")), 0, 0);
    g->addWidget(Dir1, 0, 1);
    g->addWidget(cmdPasta, 0, 2);
    g->addWidget(novoRotulo(QStringLiteral("lblArquivo"), QStringLiteral("Arquivo")), 1, 0, Qt::AlignTop);
    g->addWidget(File1, 1, 1, 1, 2);
    auto* opcoes = new QHBoxLayout;
    opcoes->addWidget(chkDuplicata);
    opcoes->addWidget(ChkImpNFS);
    opcoes->addStretch(1);
    g->addLayout(opcoes, 2, 1, 1, 2);
    g->addWidget(novoRotulo(QStringLiteral("lblOcorrências"), QStringLiteral("Ocorrências de Processamento")), 3, 0, 1, 3);
    g->addWidget(lstOcorrencias, 4, 0, 1, 3);
    g->setRowStretch(4, 1);
    raiz->addWidget(novoRotulo(QStringLiteral("Label14"),
                               QStringLiteral("* Importa Códigos de Mercadorias não cadastradas no aplicativo")));
    // The files ended of the run's, shown while it goes.
    barProgresso = new QProgressBar(this);
    barProgresso->setObjectName(QStringLiteral("barProgresso"));
    barProgresso->setFormat(QStringLiteral("%v de %m"));
    barProgresso->setVisible(false);
    raiz->addWidget(barProgresso);
    cmdProcessar = novoBotao(QStringLiteral("cmdProcessar"), QStringLiteral("&Processar"));
    cmdLimpar = novoBotao(QStringLiteral("cmdLimpar"), QStringLiteral("&Limpar"));
    cmdFim = novoBotao(QStringLiteral("cmdFim"), QStringLiteral("&Fim"));
    barraBotoes(raiz, {cmdProcessar, cmdLimpar, cmdFim});

    // A folder typed (or pasted) in "Pasta" is taken with Enter, as one chosen in the dialog.
    registra(Dir1, QStringLiteral("Selecione o local onde se encontra o arquivo a importar"),
             [this] { pastaDigitada(); });
    registra(File1, QStringLiteral("Selecione o arquivo a importar"));
    registraBotao(cmdPasta, QStringLiteral("Selecione o local onde se encontra o arquivo a importar"));
    registraBotao(cmdProcessar, QStringLiteral("Critica do arquivo de Notas Fiscais Eletrónicas selecionado"));
    registraBotao(cmdLimpar, QStringLiteral("Cancelar a operação em andamento"));
    registraBotao(cmdFim, QStringLiteral("Termina o programa"));
    connect(cmdPasta, &QPushButton::clicked, this, [this] { escolhePasta(); });
    connect(File1, &QListWidget::itemDoubleClicked, this, [this] { cmdProcessar->setEnabled(true); });
    connect(cmdProcessar, &QPushButton::clicked, this, [this] { processa(); });
    connect(cmdLimpar, &QPushButton::clicked, this, [this] { limpa(); });
    connect(cmdFim, &QPushButton::clicked, this, [this] { close(); });

    chkDuplicata->setChecked(true);
    ChkImpNFS->setChecked(true);
    definePasta(QDir::currentPath());
    resize(760, 520);
}

QString frmMovQZSNfpIeX::tituloMenu() const {
    const QString t = m_opener ? WindowHost::entryCaption(m_opener) : QString();
    return t.isEmpty() ? kTituloMenuNotas : t;
}

void frmMovQZSNfpIeX::definePasta(const QString& pasta) {
    Dir1->setText(QDir::toNativeSeparators(pasta));
    atualizaArquivos();
}

QString frmMovQZSNfpIeX::pasta() const { return QDir::fromNativeSeparators(Dir1->text()); }

void frmMovQZSNfpIeX::escolhePasta() {
    const QString escolhida = DialogService::instance().folder(
        this, QStringLiteral("Selecione o local onde se encontra o arquivo a importar"), pasta());
    if (!escolhida.isEmpty()) definePasta(escolhida);
    File1->setFocus();
}

void frmMovQZSNfpIeX::pastaDigitada() {
    const QString digitada = pasta().trimmed();
    if (digitada.isEmpty() || !QFileInfo(digitada).isDir()) {
        DialogService::instance().message(this, QStringLiteral("Pasta inválida. Verifique e corrija."),
                                          MsgIcon::Warning);
        Dir1->setFocus();
        return;
    }
    definePasta(digitada);
    File1->setFocus();
}

void frmMovQZSNfpIeX::atualizaArquivos() {
    File1->clear();
    File1->addItems(ImportacaoNfeXml::arquivosXml(pasta()));
    if (File1->count() > 0) File1->setCurrentRow(0);
}

void frmMovQZSNfpIeX::limpa() {
    lstOcorrencias->clear();
    for (QPushButton* b : {cmdProcessar, cmdLimpar, cmdFim}) b->setEnabled(true);
    chkDuplicata->setChecked(true);
    ChkImpNFS->setChecked(true);
    cmdPasta->setFocus();
}

ResultadoImportacaoNfe frmMovQZSNfpIeX::processa() {
    if (LongRun::underWay()) return {};
    for (QPushButton* b : {cmdProcessar, cmdLimpar, cmdFim}) b->setEnabled(false);
    // The list tells this run alone.
    lstOcorrencias->clear();
    lstOcorrencias->setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QDateTime quando = DataServidor();
    m_relatorio.reset();
    if (ChkImpNFS->isChecked())
        m_relatorio = std::make_unique<NfeImportReport>(tituloMenu(), gSessao().gNomeEmpresa, quando);

    ImportacaoNfeXml importacao(this);
    importacao.soComDuplicata = chkDuplicata->isChecked();
    importacao.relatorio = m_relatorio.get();
    importacao.imprimindo = [this] { return ChkImpNFS->isChecked(); };
    importacao.ocorrencia = [this](const QString& linha) { lstOcorrencias->addItem(linha); };
    // Kept, and shown when the run paints next (a file takes about a millisecond: painting each
    // would cost the run more than its notes).
    Progresso andamento;
    importacao.aoProgredir = [this, &andamento, &importacao](const Progresso& p) {
        // The status line names the file the bar's count waits for, not the last one taken.
        if (const QString emCurso = importacao.arquivoEmCurso(); !emCurso.isEmpty())
            m_andamento = QStringLiteral("Processando arquivo: ") + emCurso;
        andamento = p;
        // The bar's whole is the run's files from the start, whenever it paints next (a box
        // the run raises lets it paint too); its count moves with the list.
        if (p.etapas > 0 && barProgresso->maximum() != p.etapas) barProgresso->setMaximum(p.etapas);
    };
    // No whole before the run has listed its files: the bar tells no count until then.
    barProgresso->setRange(0, 0);
    barProgresso->setValue(0);
    barProgresso->setVisible(true);
    ResultadoImportacaoNfe r;
    {
        LongRun corrida(this, [this, &andamento] { mostraAndamento(andamento); });
        // The window as the run begins (its buttons off, the bar shown).
        LongRun::pulse();
        r = importacao.executa(pasta(), quando);
    }
    mostraAndamento(andamento);
    barProgresso->setVisible(false);
    if (lblComentario) lblComentario->clear();
    QApplication::restoreOverrideCursor();
    atualizaArquivos();
    if (r.executada && (!r.interrompida || r.terminouArquivos()) && m_relatorio)
        imprimeRelatorio(this, m_relatorio->frame(), QDir(pasta()).filePath(QStringLiteral("RelatorioImportacaoNFe.pdf")));
    for (QPushButton* b : {cmdProcessar, cmdLimpar, cmdFim}) b->setEnabled(true);
    lstOcorrencias->setEnabled(true);
    lstOcorrencias->scrollToBottom();
    return r;
}

void frmMovQZSNfpIeX::mostraAndamento(const Progresso& p) {
    lstOcorrencias->scrollToBottom();
    if (lblComentario) lblComentario->setText(m_andamento);
    // Nothing told yet: the files of the run are not known.
    if (p.etapas == 0) return;
    barProgresso->setMaximum(p.etapas);
    barProgresso->setValue(std::min(p.etapa, barProgresso->maximum()));
}

}  // namespace vexqz
