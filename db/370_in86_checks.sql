-- IN86 checks: the note numbers used more than once. One row per company, unit, participant,
-- series and number of the third parties' goods notes, with the count of notes that share
-- them whatever their document model; the header check lists the notes whose count exceeds 1.
CREATE VIEW VIEWQZNOTASDUPL AS
SELECT CODIGOEMP, CODIGOUNIDADE, CODPARTICIPANTE, SERIE, NUMERO, 'QZFisNFTrM' AS ARQUIVO, COUNT(*) AS TOTAL
FROM QZFisNFTrM
GROUP BY CODIGOEMP, CODIGOUNIDADE, CODPARTICIPANTE, SERIE, NUMERO;
