if (@@tests:fragment@@) {
