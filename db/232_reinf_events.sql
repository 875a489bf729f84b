-- Host columns the EFD-Reinf event files read: the partners' observation, where the
-- contact and the software house keep their e-mail, the contact's second phone, and the
-- accountant's phone of the accounting parameters (the closing event's telephone). Added
-- one per line, so a column another area added first is kept.

ALTER TABLE SUPAEMPR ADD COLUMN AEMPR_NOME_CONT1 VARCHAR(40);
ALTER TABLE SUPAEMPR ADD COLUMN AEMPR_FONE_CONT1 VARCHAR(20);
ALTER TABLE SUPAEMPR ADD COLUMN AEMPR_FAX_CONT1 VARCHAR(20);
ALTER TABLE SUPAEMPR ADD COLUMN AEMPR_OBSERVACOES VARCHAR(255);
ALTER TABLE PARAMCONTABIL ADD COLUMN TELContaDOR VARCHAR(20);
