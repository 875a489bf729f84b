#pragma once
// "Importação de Notas Fiscais Eletrónicas - Arquivos XML": imports the company's authorised
// outgoing NF-e and NFC-e files of a folder into the goods-note register, moving each file into
// the run's "ok" or "erro" folder, listing every step and, when asked, printing the report.
// Opened by the import chooser of the goods-note window, which stays disabled until this closes.
#include <QPointer>
#include <memory>

#include "frame/FormWindow.h"
#include "sped/registers/goodsnotes/NfeImportReport.h"
#include "sped/registers/goodsnotes/NfeXmlImport.h"

class QCheckBox;
class QListWidget;
class QProgressBar;

namespace vexqz {

class frmMovQZSNfpIeX : public FormWindow {
    Q_OBJECT
public:
    explicit frmMovQZSNfpIeX(QWidget* opener = nullptr, QWidget* parent = nullptr);
    static QString titulo() { return QStringLiteral("Importação de Notas Fiscais Eletrónicas - Arquivos XML"); }

    // The folder whose files are listed (what the folder dialog chose).
    void definePasta(const QString& pasta);
    QString pasta() const;
    void escolhePasta();
    void pastaDigitada();
    void atualizaArquivos();
    // "&Processar": the run over the folder, told from an empty list, with the files ended of
    // the run's shown as it goes. The report, when printed, goes out at its end. The desk
    // repaints meanwhile (LongRun), the buttons and the list off; nothing while another run is
    // under way.
    ResultadoImportacaoNfe processa();
    void limpa();
    // The report of the last run (null before a run with printing).
    NfeImportReport* relatorio() const { return m_relatorio.get(); }

    QLineEdit* Dir1;
    QPushButton* cmdPasta;
    QListWidget *File1, *lstOcorrencias;
    QCheckBox *chkDuplicata, *ChkImpNFS;
    QPushButton *cmdProcessar, *cmdLimpar, *cmdFim;
    QProgressBar* barProgresso;

protected:

private:
    QString tituloMenu() const;
    // The run's advance on the bar and the hint line, painted by the run's next pulse together
    // with the list, which tells as many files ended.
    void mostraAndamento(const Progresso& p);
    QString m_andamento;  // the file under way, for the hint line
    QPointer<QWidget> m_opener;
    std::unique_ptr<NfeImportReport> m_relatorio;
};

}  // namespace vexqz
