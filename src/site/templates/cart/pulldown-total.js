f.tOption00.value = @@sign:fragment@@round(PageQuant * PageCost);
