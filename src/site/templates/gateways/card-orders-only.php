if (@@conditions:fragment@@) {
