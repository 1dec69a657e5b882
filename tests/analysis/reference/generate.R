# Makes a small study whose phases are certain, and fits it with glm and lm.
# Run in this directory: Rscript generate.R
set.seed(1)
n <- 120
carried <- matrix(sample(1:3, 2 * n, TRUE, c(0.5, 0.3, 0.2)), n)  # haplotypes AC, AT, GT
h2 <- rowSums(carried == 2)
h3 <- rowSums(carried == 3)
age <- round(rnorm(n, 50, 12))
status <- rbinom(n, 1, plogis(-0.5 + 0.8 * h2 + 0.04 * (age - 50)))
grams <- round(rnorm(n, 3400 + 200 * h3 - 8 * (age - 50), 450))
first <- matrix(c("A", "A", "G")[carried], n)
second <- matrix(c("C", "T", "T")[carried], n)
write.table(data.frame(1:n, 1, 0, 0, 1, status + 1, grams, age, first, second), "certain.ped",
            quote = FALSE, row.names = FALSE, col.names = FALSE)

# A line holds the trait, tovan's option, -2 ln L under the alternate and the null, and then each
# parameter's estimate and standard error in tovan's order. For lm these are by maximum likelihood,
# with the residual standard deviation second.
describe <- function(trait, option, alternate, null) {
  fit <- function(terms) {
    formula <- as.formula(paste(trait, "~", terms))
    if (trait == "status") glm(formula, binomial, epsilon = 1e-12) else lm(formula)
  }
  model <- fit(alternate)
  table <- coef(summary(model))[, 1:2]
  if (trait == "grams") {
    sd <- sqrt(mean(resid(model)^2))
    table[, 2] <- table[, 2] * sd / sigma(model)
    table <- rbind(table[1, ], c(sd, sd / sqrt(2 * n)), table[-1, ])
  }
  paste(trait, option, paste(signif(c(-2 * logLik(model), -2 * logLik(fit(null)), t(table)), 8),
                             collapse = " "))
}
writeLines(con = "expected.txt", unlist(lapply(c("status", "grams"), function(trait) c(
  describe(trait, "--wald", "h2 + h3", "1"),
  describe(trait, "--cov", "age + h2 + h3", "age"),
  describe(trait, "--gxe", "age + I(age * h2) + I(age * h3) + h2 + h3", "age")))))
